#!/usr/bin/env bash
# Builds the benchmarks natively (optimised, no sanitizers) and runs them,
# or only the ones named: scripts/bench.sh bench_png bench_gif
# Each runs twice: built for this machine (build/bench), and built for
# 32-bit x86 with the product's compiler and instruction set (SSE2) against
# the i386 builds of the reference libraries (build/bench-i686), which is
# what the 32-bit product's codecs meet. The 32-bit build's compiler and
# libraries are installed when missing. bench/README.md says what each
# benchmark races against.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
options=(-DCMAKE_BUILD_TYPE=Release -DSANITIZE=OFF -DBUILD_FUZZERS=OFF -DBUILD_BENCHMARKS=ON -DBUILD_TESTS=OFF)

i686_packages=(g++-i686-linux-gnu zlib1g-dev:i386 libpng-dev:i386 libjpeg62-turbo-dev:i386 libgif-dev:i386)
missing=()
for package in "${i686_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  dpkg --print-foreign-architectures | grep -qx i386 || { dpkg --add-architecture i386 && apt-get update -q >/dev/null; }
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
    "${missing[@]}" >/dev/null
fi

builds=()
for build in bench bench-i686; do
  toolchain=()
  [ "$build" = bench ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/linux-i686.cmake")
  cmake -S "$root" -B "$root/build/$build" "${toolchain[@]}" "${options[@]}" >/dev/null
  cmake --build "$root/build/$build" -j"$(nproc)" >/dev/null
  builds+=("$root/build/$build/bin")
done
export BENCH_PICTURES=${BENCH_PICTURES:-$root/build/bench/pictures}
if [ $# -eq 0 ]; then set -- $(cd "${builds[0]}" && ls bench_* 2>/dev/null); fi
for bench in "$@"; do
  for bin in "${builds[@]}"; do
    echo "== $bench ($(basename "$(dirname "$bin")"))"
    "$bin/$bench"
  done
done
