#!/usr/bin/env bash
# The manual pages as installed: each page's header names the version, and iconbook(1) says what
# a stop signal ends the launcher with. Usage: installed_manual_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr > /dev/null
status=0
for page in iconbook iconbook-pic iconbook-import; do
  header=$(zcat "$stage/usr/share/man/man1/$page.1.gz" | head -n 1)
  case "$header" in
    *"\"iconbook $version\""*) ;;
    *) echo "$page(1): the header does not name version $version: $header"; status=1 ;;
  esac
done
if ! zcat "$stage/usr/share/man/man1/iconbook.1.gz" | tr '\n' ' ' |
  grep -q 'SIGTERM, SIGINT and SIGHUP end the launcher as its close button does'; then
  echo "iconbook(1) does not say that a stop signal ends the launcher with status 0"
  status=1
fi
exit $status
