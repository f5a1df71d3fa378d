#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/deps.sh $(cat tools/packages.txt)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DKELVRIN_TESTS=OFF -DKELVRIN_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target kelvrin
exec ./build/app/kelvrin "$@"
