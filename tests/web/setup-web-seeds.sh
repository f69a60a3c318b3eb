#!/usr/bin/env bash
# Checks the configure seeds of scripts/setup-web:
#  1. the answers taken from a configure run's CMakeCache.txt are its check results (HAVE_*,
#     STDC_HEADERS, LIBC_IS_GLIBC), failed ones (empty) included, and nothing else;
#  2. each committed seed loads: a cmake seed defines only cache entries of check results,
#     an autoconf seed is a shell script that sets only its checks' answers (no flags of the
#     run it came from, no paths to this machine's tools).
# Run by tests/web/run.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=../../scripts/setup-web
source "$root/scripts/setup-web"
set +e

failures=0
fail() { echo "setup-web seeds: FAILED: $*" >&2; failures=$((failures + 1)); }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# 1. A cache as cmake writes it, with entries of every sort.
cat >"$tmp/CMakeCache.txt" <<'CACHE'
//Build type
CMAKE_BUILD_TYPE:STRING=Release
CMAKE_C_COMPILER_WORKS:INTERNAL=1
FIND_PACKAGE_MESSAGE_DETAILS_PkgConfig:INTERNAL=[/usr/bin/pkg-config][v1.8.1()]
//Have include iconv.h
HAVE_ICONV_H:INTERNAL=1
HAVE_ALLOCA3:INTERNAL=
HAVE_GCC_WALL:INTERNAL=1
HAVE_GCC_WALL-ADVANCED:INTERNAL=1
HAVE_OPTION:BOOL=ON
LIBC_IS_GLIBC:INTERNAL=
SDL_TESTS:INTERNAL=OFF
STDC_HEADERS:INTERNAL=1
CACHE
want='set(HAVE_ALLOCA3 "" CACHE INTERNAL "")
set(HAVE_GCC_WALL "1" CACHE INTERNAL "")
set(HAVE_ICONV_H "1" CACHE INTERNAL "")
set(LIBC_IS_GLIBC "" CACHE INTERNAL "")
set(STDC_HEADERS "1" CACHE INTERNAL "")'
got="$(seed_from_cache "$tmp/CMakeCache.txt" | grep -v '^#')"
[ "$got" = "$want" ] || fail "answers taken from a CMakeCache.txt differ:
--- got
$got
--- wanted
$want"

# 2. The committed seeds.
seeds=("$root"/cmake/web-seeds/*)
[ -e "${seeds[0]}" ] || fail "no seeds in cmake/web-seeds"
for seed in "${seeds[@]}"; do
  case "$seed" in
    *.cmake)
      others="$(grep -v -e '^#' -e '^set(\(HAVE_[A-Za-z0-9_]*\|STDC_HEADERS\|LIBC_IS_GLIBC\) "[^"]*" CACHE INTERNAL "")$' "$seed")"
      [ -z "$others" ] || fail "$seed: lines that are no check result: $others"
      printf 'include("%s")\nif(NOT DEFINED HAVE_STDLIB_H)\n  message(FATAL_ERROR "no HAVE_STDLIB_H")\nendif()\n' \
        "$seed" >"$tmp/load.cmake"
      cmake -P "$tmp/load.cmake" >"$tmp/load.log" 2>&1 || fail "$seed does not load in cmake: $(cat "$tmp/load.log")"
      ;;
    *.cache)
      ( set -e; . "$seed" ) >"$tmp/load.log" 2>&1 || fail "$seed does not load as a shell script: $(cat "$tmp/load.log")"
      stray="$(grep -e '^ac_cv_env_' -e '^ac_cv_path_' -e '^ac_cv_prog_' -e '^lt_cv_path_' "$seed")"
      [ -z "$stray" ] || fail "$seed keeps a run's flags or a tool's path: $stray"
      grep -q '^ac_cv_' "$seed" || fail "$seed holds no answers"
      ;;
    *) fail "$seed: neither a cmake seed (.cmake) nor an autoconf one (.cache)" ;;
  esac
  [[ "$(basename "$seed")" =~ ^[a-z0-9_]+-[0-9][0-9.]*-emscripten-[0-9.]+\.(cmake|cache)$ ]] ||
    fail "$seed: not named <library>-<upstream version>-emscripten-<version>"
done

if [ "$failures" -gt 0 ]; then exit 1; fi
echo "setup-web seeds: ok"
