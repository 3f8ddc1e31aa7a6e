#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Arguments go to the game: ./run.sh --help
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

zentaro_install_packages
zentaro_build build
exec "$zentaro_root/build/zentaro" "$@"
