# Sourced by tools/test-all and tools/fuzz-campaign, from the top of the
# source tree: building the libFuzzer targets and running one of them on a
# copy of its seeds, so that the repository stays clean.

fuzz_dir=build/fuzz

# Configures and builds the fuzz tree (clang, sanitizers, fuzzers only); one
# build at a time, since campaigns started side by side share the tree.
fuzz_build() {
  mkdir -p "$fuzz_dir"
  (
    flock 9
    CC=clang CXX=clang++ cmake -S . -B "$fuzz_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTOVRAK_FUZZ=ON -DBUILD_TESTING=OFF -DTOVRAK_BENCHMARKS=OFF "$@"
    cmake --build "$fuzz_dir" -j "${jobs:-2}"
  ) 9>"$fuzz_dir/.build-lock"
}

# The targets: NAME for each fuzz/NAME_fuzz.cpp.
fuzz_names() {
  local source
  for source in fuzz/*_fuzz.cpp; do basename "$source" _fuzz.cpp; done
}

# fuzz_run NAME SECONDS WORK: runs NAME_fuzz for SECONDS on WORK/corpus (a
# fresh copy of fuzz/corpus/NAME, where new entries stay), findings in
# WORK/findings, its output in WORK/log. A crash, a sanitizer report, a
# broken invariant or an input running past the (generous) time-out is a
# finding and fails the run.
fuzz_run() {
  local name=$1 seconds=$2 work
  work=$(realpath -m "$3")
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/findings"
  [ -d "fuzz/corpus/$name" ] && cp -R "fuzz/corpus/$name/." "$work/corpus/"
  "$fuzz_dir/${name}_fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=10000 -timeout=20 \
    -artifact_prefix="$work/findings/" "$work/corpus" >"$work/log" 2>&1
}

# fuzz_figures WORK: "EXECUTIONS executions, RATE exec/s" from the run's log.
fuzz_figures() {
  sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 \2/p' "$1/log" | tail -n 1 |
    awk '{ printf "%d executions, %d exec/s\n", $1, ($2 > 0 ? $1 / $2 : $1) }'
}
