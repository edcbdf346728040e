#!/usr/bin/env bash
# Usage: setup_test.sh SOURCE_DIR
# scripts/setup.sh on a machine that lacks packages, with apt, sudo and dpkg-query stood in
# for: it must show what apt will fetch before it installs, and DEBIAN_FRONTEND must reach
# apt through sudo, which drops the caller's environment. Also: clang's libFuzzer comes from
# a package the test command installs, and a check that needs a missing tool fails in CI
# instead of passing.
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "setup_test: $*" >&2; failures=$((failures + 1)); }

stubs="$work/stubs"
mkdir "$stubs"
cat >"$stubs/id" <<'EOF'
#!/usr/bin/env bash
[ "${1:-}" = "-u" ] && { echo 1000; exit 0; }
exec /usr/bin/id "$@"
EOF
cat >"$stubs/sudo" <<'EOF'
#!/usr/bin/env bash
exec env -i PATH="$PATH" STUB_LOG="$STUB_LOG" "$@"
EOF
cat >"$stubs/dpkg-query" <<'EOF'
#!/usr/bin/env bash
package="${!#}"
case " $STUB_MISSING " in
  *" $package "*) exit 1 ;;
esac
printf 'install ok installed'
EOF
cat >"$stubs/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-unset} $*" >>"$STUB_LOG"
case " $* " in
  *" --assume-no "*)
    echo "Reading package lists..."
    echo "The following additional packages will be installed:"
    echo "  libsdl2-2.0-0"
    echo "Recommended packages:"
    echo "  libdecor-0-plugin-1-cairo"
    echo "The following NEW packages will be installed:"
    echo "  libsdl2-2.0-0 libsdl2-dev"
    echo "0 upgraded, 2 newly installed, 0 to remove and 0 not upgraded."
    echo "Need to get 373 MB of archives."
    echo "After this operation, 1201 MB of additional disk space will be used."
    echo "Do you want to continue? [Y/n] N"
    echo "Abort."
    exit 1
    ;;
esac
EOF
chmod +x "$stubs"/*

export STUB_LOG="$work/apt.log"
export STUB_MISSING="libsdl2-dev"
output="$(env -u DEBIAN_FRONTEND PATH="$stubs:$PATH" bash -c \
  'source "$1/scripts/setup.sh" && pairadise_install_packages' _ "$root" 2>&1)" ||
  fail "the install failed: $output"

grep -q '^  libsdl2-2.0-0 libsdl2-dev$' <<<"$output" || fail "the packages to install were not shown: $output"
grep -q '^Need to get 373 MB of archives.$' <<<"$output" || fail "the download size was not shown: $output"
grep -q 'libdecor' <<<"$output" && fail "packages apt will not install were shown as if it would: $output"
[ -s "$STUB_LOG" ] || fail "apt-get was never called"
if grep -v '^DEBIAN_FRONTEND=noninteractive ' "$STUB_LOG"; then
  fail "apt-get ran without DEBIAN_FRONTEND=noninteractive (above)"
fi
plan="$(grep -n -- '--assume-no' "$STUB_LOG" | cut -d: -f1 | head -1 || true)"
install="$(grep -n -- ' -y ' "$STUB_LOG" | cut -d: -f1 | head -1 || true)"
if [ -z "$plan" ] || [ -z "$install" ] || [ "$plan" -gt "$install" ]; then
  fail "the download was not shown before the install: $(cat "$STUB_LOG")"
fi
grep -- ' -y ' "$STUB_LOG" | grep -q -- '--no-install-recommends' || fail "the install takes recommended packages too"

# The package that holds clang's libFuzzer runtime is one that the test command installs.
if command -v dpkg >/dev/null 2>&1 && owners="$(dpkg -S 'libclang_rt.fuzzer-*.a' 2>/dev/null)"; then
  listed=false
  while IFS=: read -r package _; do
    grep -qx "${package%%:*}" "$root/scripts/packages-test.txt" && listed=true
  done <<<"$owners"
  $listed || fail "no package of clang's libFuzzer ($(cut -d: -f1 <<<"$owners" | sort -u | tr '\n' ' ')) is in scripts/packages-test.txt"
fi
grep -q 'pairadise_install_packages "$pairadise_root/scripts/packages-test.txt"' "$root/scripts/test.sh" ||
  fail "scripts/test.sh does not install scripts/packages-test.txt"

# Without Mono the interop check skips on a desktop but fails in CI.
nomono="$work/nomono"
mkdir "$nomono"
declare -A tools
for tool in /bin/* /usr/bin/* /usr/local/bin/*; do
  tools[${tool##*/}]="$tool"
done
unset 'tools[mcs]' 'tools[mono]'
ln -s "${tools[@]}" "$nomono"
check="$root/scripts/checks/31-save-interop.sh"
if ! env -u CI PATH="$nomono" bash "$check" >/dev/null 2>&1; then
  fail "31-save-interop.sh failed without Mono outside CI, where it should skip"
fi
if env CI=true PATH="$nomono" bash "$check" >/dev/null 2>&1; then
  fail "31-save-interop.sh passed without Mono in CI"
fi

[ "$failures" -eq 0 ]
