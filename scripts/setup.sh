# Shared by run.sh and test.sh: installs what is missing, then configures and builds one build folder.
# Source it; it defines functions only.

zentaro_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

zentaro_say() { printf '\033[1m==> %s\033[0m\n' "$*" >&2; }
zentaro_fail() {
  printf 'error: %s\n' "$*" >&2
  exit 1
}

# The packages of scripts/packages.txt that dpkg does not report as installed.
zentaro_missing_packages() {
  local package
  while read -r package; do
    package="${package%%#*}"
    package="${package//[[:space:]]/}"
    [[ -z "$package" ]] && continue
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || echo "$package"
  done <"$zentaro_root/scripts/packages.txt"
}

zentaro_install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    zentaro_say "Not a Debian system: install the packages of scripts/packages.txt by hand"
    return
  fi
  local missing
  mapfile -t missing < <(zentaro_missing_packages)
  ((${#missing[@]} == 0)) && return
  zentaro_say "Installing ${missing[*]}"
  local sudo=()
  if ((EUID != 0)); then
    command -v sudo >/dev/null || zentaro_fail "the packages above are missing, and sudo is not available to install them"
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q </dev/null || zentaro_fail "apt-get update failed"
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null ||
    zentaro_fail "could not install ${missing[*]}"
}

# As many parallel jobs as there are cores, but no more than the memory carries (about 1.5 GB each).
zentaro_jobs() {
  if [[ -n "${ZENTARO_JOBS:-}" ]]; then
    echo "$ZENTARO_JOBS"
    return
  fi
  local cores memory_kb by_memory
  cores="$(nproc 2>/dev/null || echo 2)"
  memory_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
  by_memory=$((memory_kb / 1500000))
  ((by_memory < 1)) && by_memory=1
  ((by_memory < cores)) && cores=$by_memory
  echo "$cores"
}

# zentaro_build FOLDER [CMAKE OPTIONS...]: configures the folder on its first use, then builds everything in it.
zentaro_build() {
  local folder="$zentaro_root/$1"
  shift
  command -v cmake >/dev/null || zentaro_fail "cmake is missing: see scripts/packages.txt"
  if [[ ! -f "$folder/build.ninja" ]]; then
    zentaro_say "Configuring $folder"
    cmake -S "$zentaro_root" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || zentaro_fail "configuring failed"
  fi
  zentaro_say "Building in $folder"
  # ZENTARO_TARGET builds one program and what it needs, in place of everything.
  cmake --build "$folder" -j "$(zentaro_jobs)" ${ZENTARO_TARGET:+--target "$ZENTARO_TARGET"} ||
    zentaro_fail "the build failed"
}
