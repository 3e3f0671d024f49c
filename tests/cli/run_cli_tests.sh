#!/usr/bin/env bash
# tamrel-run as a user calls it: output lines and exit codes.
# usage: run_cli_tests.sh TAMREL_RUN SOURCE_DIR
set -u
run=$(realpath "$1")
src=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passed=0

# expect NAME WANT_STATUS WANT_OUTPUT -- ARGS...: the whole standard output must match.
expect() {
    local name="$1" want_status="$2" want="$3"
    shift 4
    local got status
    got=$(cd "$work" && "$run" "$@" 2>"$work/stderr")
    status=$?
    if [[ "$status" != "$want_status" || "$got" != "$want" ]]; then
        echo "FAIL $name: status $status (want $want_status)"
        diff <(printf '%s\n' "$want") <(printf '%s\n' "$got") | sed 's/^/    /'
        sed 's/^/    stderr: /' "$work/stderr"
        failures=$((failures + 1))
    else
        passed=$((passed + 1))
    fi
}

printf 'set #a 1\n// a comment\nhello\n' > "$work/hello.txt"
expect unknown-command-pauses 3 $'box "Tamrel Message": Unrecognized command: hello\nend 0: limit' -- \
    --option StopUnknownCommand=1 --max-ms 500 hello.txt
expect unknown-command-skipped 3 'end 0: limit' -- --option StopUnknownCommand=0 --max-ms 500 hello.txt
expect bad-delay 1 $'box "Tamrel Message": Wrong delay specified between lines\nend 0: error' -- \
    --delay 1.5s hello.txt
expect russian 3 $'box "Tamrel Message": Неизвестная команда: hello\nend 0: limit' -- \
    --language ru --delay 0 --max-ms 300 hello.txt

printf 'for #i 0 10 3\nend_for\nset #a ((5+4)/(3+-2)*7)-(2-(-5+9))*3\nset %%a [2] 5 + 4\nset $s two words\nend_script\n' \
    > "$work/values.txt"
expect vars 0 $'var 0 #i=9\nvar 0 #a=69\nvar 0 $s=two words\nvar 0 %a[1,1]=\nvar 0 %a[2,1]=9\nend 0: stopped' -- \
    --vars --delay 0 values.txt

# The delay comes from the file name: 3 lines of 200 ms do not finish in 300 ms.
printf 'set #a 1\nset #b 1\nend_script\n' > "$work/slow.200.txt"
expect delay-from-name 3 $'var 0 #a=1\nend 0: limit' -- --vars --max-ms 300 slow.200.txt
expect delay-option-wins 0 $'var 0 #a=1\nvar 0 #b=1\nend 0: stopped' -- --vars --delay 0 --max-ms 300 slow.200.txt

# Slot 1 ends by itself; slot 0 is held by the limit.
printf 'set #x 5\nend_script\n' > "$work/second.txt"
expect two-slots 3 $'var 1 #x=5\nend 1: stopped\nvar 0 #a=1\nend 0: limit' -- --vars --start 1 --max-ms 400 \
    --option StopUnknownCommand=0 hello.txt second.txt

printf 'set #a 1 // note\nend_script\n' > "$work/trace.txt"
expect trace 0 $'line 0:0: set #a 1 // note\nline 0:1: end_script\nend 0: stopped' -- --trace --delay 0 trace.txt

printf 'set #n (2+3\nset #m 1\n' > "$work/error.txt"
expect eval-error 1 $'box "Tamrel Message": (0): Нет закрывающей скобки (pos:4)\nend 0: error' -- --delay 0 error.txt

# Slots are bound to the simulated client, whose character answers reserved words.
printf 'set $who name hits.0 maxhits\nset chardir 07\nset #dir chardir\nset #skill skills [Animal Lore]\nend_script\n' \
    > "$work/reserved.txt"
expect reserved-words 0 $'var 0 #dir=7\nvar 0 #skill=320\nvar 0 $who=Tamrel 80 maxhits\nend 0: stopped' -- \
    --vars --delay 0 reserved.txt

# --input: what the simulated client receives, message by message.
printf 'send F1 500\nend_script\n' > "$work/send.txt"
expect input-send 0 $'input WM_KEYDOWN 0x70 0x3b0001\ninput WM_KEYUP 0x70 0xc03b0001\nend 0: stopped' -- \
    --input --delay 0 send.txt
printf 'left 100 200\nend_script\n' > "$work/left.txt"
expect input-left 0 $'input WM_SETCURSOR 0x10010 0x2000001\ninput WM_MOUSEMOVE 0x0 0xc80064
input WM_SETCURSOR 0x10010 0x2010001\ninput WM_LBUTTONDOWN 0x1 0xc80064\ninput WM_LBUTTONUP 0x0 0xc80064
end 0: stopped' -- --input --delay 0 left.txt
printf 'say hi\nend_script\n' > "$work/say.txt"
expect input-say 0 $'input WM_CHAR 0x68 0xc0230001\ninput WM_CHAR 0x69 0xc0170001\ninput WM_CHAR 0xd 0x0
end 0: stopped' -- --input --delay 0 say.txt
printf 'move 10 20\nmove 30 40\nkleft 0 0\nsendex a\nend_script\n' > "$work/system.txt"
expect input-system-wide 0 $'input cursor 110 100\ninput cursor 130 120\ninput mouse left-down\ninput mouse left-up
input cursor 110 100\ninput key-down 0x41\ninput key-up 0x41\nend 0: stopped' -- \
    --input --delay 0 --option MouseClicksDelay=0 system.txt
expect input-move-back-off 0 $'input cursor 110 100\ninput cursor 130 120\ninput mouse left-down
input mouse left-up\ninput key-down 0x41\ninput key-up 0x41\nend 0: stopped' -- \
    --input --delay 0 --option MoveMouseBack=0 system.txt

expect no-script 2 '' -- --vars
expect bad-option 2 '' -- --option Nope=1 hello.txt
expect bad-option-value 2 '' -- --option MouseClicksDelay=fast hello.txt
expect bad-option-flag 2 '' -- --option MoveMouseBack=yes hello.txt
expect bad-number 2 '' -- --max-ms ten hello.txt
expect start-unloaded-slot 2 '' -- --start 5 hello.txt
expect missing-file 2 '' -- no-such-file.txt

# The examples shipped with the project run to their end.
for example in "$src"/examples/*.txt; do
    got=$("$run" --delay 0 --max-ms 5000 "$example" 2>&1)
    status=$?
    if [[ $status != 0 ]]; then
        echo "FAIL example $(basename "$example"): status $status"
        printf '%s\n' "$got" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        passed=$((passed + 1))
    fi
done

echo "cli: $passed passed, $failures failed"
[[ $failures == 0 ]]
