#!/usr/bin/env bash
# Checks scripts/setup-web's reading of apt against apt's real output:
#  1. apt pointed at an empty sources folder (a machine without deb-src entries): apt still
#     prints "Reading package lists..." on standard output, and the look-up must say "not
#     found" so that the entries get added;
#  2. the machine's own apt, after scripts/setup-web has run: every package is found, with
#     its version;
#  3. the deb-src entries derived from a sources folder of both formats keep Debian's archives
#     and their keys, and leave other archives out.
# Run by tests/web/run, after scripts/setup-web.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/setup-web
source "$root/scripts/setup-web"
set +e

failures=0
fail() { echo "setup-web look-up: FAILED: $*" >&2; failures=$((failures + 1)); }
packages=(libsdl2 libsdl2-mixer imgui bullet sqlite3 libsodium)

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# 1. No deb-src entries at all.
mkdir -p "$tmp/apt/sources.list.d" "$tmp/apt/lists/partial" "$tmp/apt/cache/archives/partial"
: >"$tmp/apt/sources.list"
cat >"$tmp/apt.conf" <<CONF
Dir::Etc::sourcelist "$tmp/apt/sources.list";
Dir::Etc::sourceparts "$tmp/apt/sources.list.d";
Dir::State::lists "$tmp/apt/lists";
Dir::Cache "$tmp/apt/cache";
CONF
if APT_CONFIG="$tmp/apt.conf" look_up_sources "${packages[@]}"; then
  fail "a machine without deb-src entries was taken to have them (apt printed: $source_uris)"
fi
[ -n "$source_uris" ] || fail "apt printed nothing without deb-src entries: this test no longer shows the fault"

# 2. The machine's own sources, as scripts/setup-web left them.
if look_up_sources "${packages[@]}"; then
  for p in "${packages[@]}"; do
    v="$(source_version "$p")"
    [[ "$v" =~ ^[0-9][A-Za-z0-9.+~-]*$ ]] || fail "version of $p read as '$v'"
  done
else
  fail "the machine's sources do not give every package (apt printed: $source_uris)"
fi

# 3. Deriving the entries.
etc="$tmp/etc"
mkdir -p "$etc/sources.list.d"
cat >"$etc/sources.list" <<'LIST'
# an old-style line with a key, and one for another archive
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb https://example.org/apt stable main
LIST
cat >"$etc/sources.list.d/debian.sources" <<'SRC'
Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main
Signed-By: /usr/share/keyrings/nodesource.gpg

Types: deb
Enabled: no
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
SRC
want='Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg'
got="$(derive_deb_src "$etc")" || fail "derive_deb_src failed on the sample folder"
[ "$got" = "$want" ] || fail "derived entries differ:
--- got
$got
--- wanted
$want"

mkdir -p "$tmp/none/sources.list.d"
if derive_deb_src "$tmp/none" >/dev/null 2>&1; then
  fail "a folder without Debian entries gave entries"
fi

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "setup-web look-up: ok"
