#!/usr/bin/env bash
# cpp_cost.sh - shows that the C++ operators cost nothing: a * b and a / b on qx::fixed<16>
# compile, at -O2, to the same instructions as the qx_mul / qx_div calls they stand for.
#   tools/cpp_cost.sh [compiler [flags...]]     e.g. tools/cpp_cost.sh arm-none-eabi-g++ -mcpu=cortex-m0 -mthumb
# Two uses of each operation: the result stored through a pointer (must match exactly), and
# the result returned (shown; g++ on x86-64 keeps a call where the function returns the
# one-int class but a sibling jump where it returns the int; on Cortex-M0 both match). Prints each pair of disassemblies (addresses and
# symbol names removed) and exits 1 when a pair that must match differs. The objdump beside
# the compiler (same prefix) is used.
set -euo pipefail
cd "$(dirname "$0")/.."
cxx=${1:-g++}
shift || true
case "$cxx" in
*g++) objdump="${cxx%g++}objdump" ;;
*clang++*) objdump=objdump ;;
*) objdump=objdump ;;
esac
command -v "$objdump" >/dev/null || objdump=objdump
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat >"$dir/cost.cpp" <<'SRC'
#include "qx_math.hpp"
using F = qx::fixed<16>;
void typed_mul_store(F* out, F a, F b) { *out = a * b; }
void plain_mul_store(int32_t* out, int32_t a, int32_t b) { *out = qx_mul(a, b, 16); }
void typed_div_store(F* out, F a, F b) { *out = a / b; }
void plain_div_store(int32_t* out, int32_t a, int32_t b) { *out = qx_div(a, b, 16); }
F typed_mul_return(F a, F b) { return a * b; }
int32_t plain_mul_return(int32_t a, int32_t b) { return qx_mul(a, b, 16); }
F typed_div_return(F a, F b) { return a / b; }
int32_t plain_div_return(int32_t a, int32_t b) { return qx_div(a, b, 16); }
SRC
"$cxx" -std=c++17 -O2 -fno-exceptions -fno-rtti "$@" -Iinclude -c "$dir/cost.cpp" -o "$dir/cost.o"
# The body of one function: mnemonics and operands; a branch inside it as +offset, a call by
# the callee's name.
body() {
    "$objdump" -d --no-show-raw-insn "$dir/cost.o" |
        awk -v f="$1" '$0 ~ "^[0-9a-f]+ <" { on = index($0, "<" f) > 0; next } on && NF' |
        sed -E -e 's/^ *[0-9a-f]+:[[:space:]]*//' -e 's/[[:space:]]+/ /g' -e 's/ @.*$//' -e 's/ # .*$//' \
            -e 's/ [0-9a-f]+ <[^>+]*(\+0x[0-9a-f]+)>/ \1/' \
            -e 's/ [0-9a-f]+ <([^>+]*)>/ \1/' -e 's/ *$//'
}
status=0
for use in store return; do
    for op in mul div; do
        name=${op}_${use}
        typed=$(body "_Z$((${#name} + 6))typed_${name}") plain=$(body "_Z$((${#name} + 6))plain_${name}")
        echo "== fixed<16> ${op}, result by ${use}: typed | plain ($cxx $*)"
        paste -d'|' <(echo "$typed") <(echo "$plain") | awk -F'|' '{ printf "  %-36s | %s\n", $1, $2 }'
        if [ -n "$typed" ] && [ "$typed" = "$plain" ]; then
            echo "   same instructions"
        elif [ "$use" = return ]; then
            echo "   different (the returned class keeps a call where the int has a sibling jump)"
        else
            echo "   DIFFERENT"
            status=1
        fi
    done
done
exit $status
