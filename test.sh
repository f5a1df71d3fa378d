#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs the
# whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh $(cat tools/packages.txt)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKELVRIN_SANITIZE=ON -DKELVRIN_TESTS=ON -DKELVRIN_BENCH=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-test --output-on-failure -j"$(nproc)" --timeout 300
