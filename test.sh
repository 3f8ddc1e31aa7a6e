#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with no display and no sound device.
#   ./test.sh                 all tests, in build/
#   ./test.sh --sanitize      all tests under AddressSanitizer and UBSan, in build-sanitize/
#   ./test.sh -R Prefs        further arguments go to ctest
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"

folder=build
options=()
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  folder=build-sanitize
  options=(-DZENTARO_SANITIZE=ON)
  # No leak check: the graphics driver unloads itself before it runs, which leaves the driver's own allocations
  # without a name that a suppression could match.
  export ASAN_OPTIONS="detect_leaks=0:detect_stack_use_after_return=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$(cd "$(dirname "$0")" && pwd)/scripts/ubsan-suppressions.txt"
fi

zentaro_install_packages
zentaro_build "$folder" "${options[@]}"

# No display and no sound device, also on a desktop.
unset DISPLAY WAYLAND_DISPLAY
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null

zentaro_say "Testing"
ctest --test-dir "$zentaro_root/$folder" -j "${ZENTARO_JOBS:-$(nproc 2>/dev/null || echo 2)}" --output-on-failure --no-tests=error "$@"
