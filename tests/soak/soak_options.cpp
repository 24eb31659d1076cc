/*
 * Turns the soak program's command-line arguments into SoakOptions, starting from the defaults and
 * the caller's fresh seed. Each argument is either the bare "--keep" or a "--name=value" pair that
 * Split cuts and SetOption parses into its field; the first argument that fails stops parsing with
 * an error naming it.
 */
#include "soak_options.h"

#include <charconv>
#include <string_view>

namespace tovrak::soak {

namespace {

// "--name=value" split; false when `arg` is not of that form.
bool Split(std::string_view arg, std::string_view& name, std::string_view& value) {
  const std::size_t equals = arg.find('=');
  // "--=5" splits into an empty name, which SetOption then rejects.
  if (!arg.starts_with("--") || equals == std::string_view::npos) return false;
  name = arg.substr(2, equals - 2);
  value = arg.substr(equals + 1);
  return true;
}

template <typename Number>
bool ReadNumber(std::string_view text, Number& number, Number least) {
  Number read{};
  const char* end = text.data() + text.size();
  // The whole text must be one number at or above `least`: "12x" and "0" fail for nodes, and a
  // failed read leaves `number` untouched.
  if (text.empty() || std::from_chars(text.data(), end, read).ptr != end || read < least) return false;
  number = read;
  return true;
}

bool SetOption(SoakOptions& options, std::string_view name, std::string_view value) {
  if (name == "nodes") return ReadNumber(value, options.nodes, 1);
  if (name == "games") return ReadNumber(value, options.games, 1);
  // The value is stored before the upper bound is checked, but a false return discards all the
  // options anyway.
  if (name == "hangups") return ReadNumber(value, options.hangup_percent, 0) && options.hangup_percent <= 100;
  if (name == "names") return ReadNumber(value, options.names, 1);
  if (name == "speed") return ReadNumber(value, options.speed, 1);
  if (name == "seed") return ReadNumber(value, options.seed, std::uint64_t{0});
  if (name == "door") {
    options.door = std::string(value);
    return !value.empty();
  }
  return false;
}

}  // namespace

ParsedOptions ParseSoakOptions(const std::vector<std::string>& args, std::uint64_t fresh_seed) {
  SoakOptions options;
  options.seed = fresh_seed;
  for (const std::string& arg : args) {
    std::string_view name;
    std::string_view value;
    if (arg == "--keep") {
      options.keep = true;
    } else if (!Split(arg, name, value) || !SetOption(options, name, value)) {
      // "--keep=1" comes here too, since only the bare form sets keep.
      return {std::nullopt, "bad option: " + arg};
    }
  }
  // A given --names is at least 1, so 0 means it was left out; running this after the loop lets
  // "--names" default to the final --nodes, e.g. 4 names for --nodes=4.
  if (options.names == 0) options.names = options.nodes;
  return {options, ""};
}

}  // namespace tovrak::soak
