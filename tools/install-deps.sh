#!/usr/bin/env bash
# Installs what the build, the tests and the test peers need, only what is
# missing. Debian 12 packages, and the test server's npm packages from its lock
# file.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libboost-dev libtinyxml2-dev
  openjdk-17-jdk-headless
  clang libclang-rt-14-dev
  nodejs openssl ca-certificates
)
# Extra packages a piece of the project needs are listed one a line here.
if [[ -f "$root/tools/packages.txt" ]]; then
  while read -r p; do [[ -n "$p" && "$p" != \#* ]] && packages+=("$p"); done < "$root/tools/packages.txt"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node's own installers bring npm with nodejs; Debian's nodejs needs the npm package.
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The local test peers (Node.js, packages pinned by their lock files).
for dir in "$root"/tools/*/; do
  if [[ -f "$dir/package-lock.json" ]]; then
    if [[ ! -d "$dir/node_modules" || "$dir/package-lock.json" -nt "$dir/node_modules" ]]; then
      (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
    fi
  fi
done
