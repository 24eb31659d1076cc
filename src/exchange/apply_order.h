// The order the packets of a folder are applied in: by sender; its unsigned
// packets first; then its epochs in the order they began (by their oldest
// packet there); within an epoch by sequence. So a sender that started
// again has its old epoch's packets applied before its new epoch retires it.
#pragma once

#include <filesystem>
#include <vector>

namespace tovrak::exchange {

// `files` in that order; a file whose header cannot be read goes last, in
// the order given (its full read refuses it).
std::vector<std::filesystem::path> InApplyingOrder(const std::vector<std::filesystem::path>& files);

}  // namespace tovrak::exchange
