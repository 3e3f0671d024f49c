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

# Slots are bound to the simulated client, whose memory holds the default
# profile at the addresses of version 2.0.3.
printf 'set $name name\nset #hits hits\nset #x charposx\nset $msg lastmsg\nset #magery skills [Magery]\nend_script\n' \
    > "$work/character.txt"
character=$'var 0 #hits=77\nvar 0 #x=1500\nvar 0 #magery=1000\nvar 0 $name=Bob\nvar 0 $msg=You see: a rock\nend 0: stopped'
expect character-2.0.3 0 "$character" -- --vars --delay 0 character.txt
# Older versions reach the status block through two pointers; 2.0.0 keeps
# no skills, so they read -1 there.
for version in 2.0.0 1.26.4a; do
    sed "s/^Version=.*/Version=$version/" "$src/tools/clientsim/clientsim.ini" > "$work/$version.ini"
done
expect character-2.0.0 0 "${character/magery=1000/magery=-1}" -- --vars --delay 0 --client 2.0.0.ini \
    --client-version 2.0.0 character.txt
expect character-1.26.4a 0 "$character" -- --vars --delay 0 --client 1.26.4a.ini --client-version 1.26.4a \
    character.txt

# Written values are read back from the client's memory; record 2 of the
# targets list names an identifier.
printf '1,2,\n100,0000ABCD,\nrock,tree,\n' > "$work/targets.tbl"
printf 'set lasttargetid 2\nset #t lasttarget\nset lastobjectid 600\nset #o lastobject\nset chardir 5\nset #d chardir\nend_script\n' \
    > "$work/write.txt"
expect set-and-read-back 0 $'var 0 #t=43981\nvar 0 #o=600\nvar 0 #d=2\nend 0: stopped' -- \
    --vars --delay 0 --targets targets.tbl write.txt
printf 'set lasttarget 3\nset #after 1\n' > "$work/record.txt"
expect missing-record 1 $'box "Tamrel Message": Record with define number (3) not found\nend 0: error' -- \
    --delay 0 --targets targets.tbl record.txt

# A failed read gives -1; ErrorReadCP=6 warns and pauses.
printf 'set #h hits\nset #again hits\n' > "$work/unreadable.txt"
expect read-error-warns-and-pauses 3 $'box "Tamrel Error Message": Error reading char parameters\nend 0: limit' -- \
    --delay 0 --max-ms 300 --client-version MU --option ErrorReadCP=6 unreadable.txt
# The script never ends by itself: only the failed read stops it, which is
# an end of its own and a failed run.
expect read-error-stops 1 'end 0: read error' -- --delay 0 --client-version MU --option ErrorReadCP=1 unreadable.txt

printf '[Char]\nHits=70000\n' > "$work/bad.ini"
expect bad-profile 2 '' -- --client bad.ini hello.txt

# expect_refusal NAME WANT_STDERR -- ARGS...: exit status 2, nothing on the
# standard output, and the message as the whole standard error.
expect_refusal() {
    local name="$1" want="$2"
    shift 3
    local got status
    got=$(cd "$work" && "$run" "$@" 2>"$work/stderr")
    status=$?
    if [[ "$status" != 2 || -n "$got" || "$(cat "$work/stderr")" != "$want" ]]; then
        echo "FAIL $name: status $status (want 2)"
        diff <(printf '%s\n' "$want") "$work/stderr" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        passed=$((passed + 1))
    fi
}
# A huge profile is refused before it is read: a sparse 100 MB file.
truncate -s 100M "$work/huge.ini"
expect_refusal huge-profile 'tamrel-run: huge.ini: the file is larger than 16 MB' -- --client huge.ini hello.txt
printf '1,2,3,\n100,\na,b,c,\n' > "$work/short.tbl"
expect_refusal short-table 'tamrel-run: short.tbl: line 2: 1 items for 3 record numbers' -- \
    --targets short.tbl hello.txt
printf '1,\nabc,\nrock,\n' > "$work/word.tbl"
expect_refusal word-table "tamrel-run: word.tbl: line 2: the identifier 'abc' is not a number" -- \
    --objects word.tbl hello.txt
expect bad-bind 2 '' -- --bind 0=2 hello.txt

# Slot 0 starts, pauses, resumes and stops slot 1, which counts in slot 0's #n;
# stop_script allex leaves slot 0 running and pause_script all pauses it too.
cat > "$work/control.txt" <<'SCRIPT'
start_script 1
wait 100
pause_script 1
wait 100
set #seen #n
wait 100
if #n = #seen
  set #pausedheld 1
end_if
resume_script 1
wait 100
if #n > #seen
  set #resumed 1
end_if
stop_script 1
wait 100
set #seen #n
wait 100
if #n = #seen
  set #stopped 1
end_if
set #n 0
set #seen 0
stop_script allex
set #alive 1
pause_script all
set #after_pause 1
SCRIPT
printf 'set #n.0 #n.0 + 1\n' > "$work/counter.txt"
expect control-two-slots 3 $'end 1: stopped\nvar 0 #n=0\nvar 0 #seen=0\nvar 0 #pausedheld=1\nvar 0 #resumed=1\nvar 0 #stopped=1\nvar 0 #alive=1\nend 0: limit' -- \
    --vars --delay 0 --max-ms 3000 control.txt counter.txt

# The script's own procedure wins over the procedures file's; a procedure's #x
# is its own; a procedure that pauses itself returns to its caller.
printf 'proc greet\nset #from.0 2\nend_proc\nproc shared\nset #shared.0 1\npause_script\nset #shared.0 2\nend_proc\n' \
    > "$work/procs.txt"
printf 'set #x 1\ncall greet\ncall shared\nset #after 1\nend_script\nproc greet\nset #x 99\nset #from.0 1\nend_proc\n' \
    > "$work/caller.txt"
expect procedures 0 $'var 0 #x=1\nvar 0 #from=1\nvar 0 #shared=1\nvar 0 #after=1\nend 0: stopped' -- \
    --vars --delay 0 --procedures procs.txt caller.txt
expect procedure-missing 1 $'box "Tamrel Message": End of procedure shared not found\nend 0: error' -- \
    --delay 0 caller.txt

help=$("$run" --help)
status=$?
if [[ $status != 0 || "$help" != usage:* ]]; then
    echo "FAIL help: status $status"
    failures=$((failures + 1))
else
    passed=$((passed + 1))
fi

# --check: one problem of each kind, FILE:LINE:COLUMN: error: message, the
# column at the word the problem is about.
cat > "$work/problems.txt" <<'SCRIPT'
if #a = 1
while #a < 3
end_while
end_for
repeat 2
goto nowhere
call helper
hello
for i 1 2
end_for
break
wait 1.5s
set hits 3
proc lost
SCRIPT
expect check-problems 1 "problems.txt:1:1: error: Can't find end of IF: 'End_IF', check the script
problems.txt:4:1: error: 'End_For' without 'For', check the script
problems.txt:5:1: error: Can't find end of Repeat 'End_Repeat', check the script
problems.txt:6:6: error: Label 'nowhere' not found, check the script
problems.txt:7:6: error: End of procedure helper not found
problems.txt:8:1: error: Unrecognized command: hello
problems.txt:9:5: error: Can't define variable name
problems.txt:11:1: error: Can't find end of condition, check the script
problems.txt:12:6: error: Wrong delay specified between lines
problems.txt:13:5: error: Can't define variable name
problems.txt:14:1: error: End of procedure lost not found" -- --check problems.txt
expect check-clean 0 '' -- --check --procedures procs.txt caller.txt control.txt counter.txt values.txt
expect check-procedures-file 1 'caller.txt:3:6: error: End of procedure shared not found' -- --check caller.txt
expect check-missing-file 2 '' -- --check no-such-file.txt

# A script from someone else: its lines that reach outside the game are
# notes after the problems; only --strict lets them fail the check.
printf 'exec cmd /c del #file\nterminate Notepad\nsave_array %%a ..\\x.txt\nset windowpos 10 20\nhello\n' \
    > "$work/reach.txt"
reach="reach.txt:5:1: error: Unrecognized command: hello
reach.txt:1:1: note: runs a program known only at run time: \"cmd /c del #file\"
reach.txt:2:1: note: ends the program whose window is titled \"Notepad\"
reach.txt:3:1: note: writes a file outside the program's folder: \"..\\x.txt\""
expect check-notes 1 "$reach" -- --check reach.txt
printf 'writemem 4206592 1 255\n' > "$work/poke.txt"
expect check-notes-do-not-count 0 "poke.txt:1:1: note: writes the client's memory: \"4206592 1 255\"" -- --check poke.txt
expect check-strict 1 "poke.txt:1:1: note: writes the client's memory: \"4206592 1 255\"" -- --check --strict poke.txt
expect check-strict-clean 0 '' -- --check --strict values.txt
# A harmless script that calls a procedure of the procedures file: the
# procedure's exec is listed under the procedures file's name and line; a
# procedure it does not call is not.
printf 'call tidy\nend_script\n' > "$work/harmless.txt"
printf 'proc other\nexec other.exe\nend_proc\nproc tidy\nexec cmd /c del x\nend_proc\n' > "$work/reachprocs.txt"
expect check-strict-procedure 1 'reachprocs.txt:5:1: note: runs a program: "cmd /c del x" (called from harmless.txt)' -- \
    --check --strict --procedures reachprocs.txt harmless.txt

# --format json: the same findings as one array; a name with a quote or a
# backslash stays valid JSON.
printf 'hello\nterminate Notepad\n' > "$work/we\"ird\\name.txt"
expect check-json 1 '[
  {"file": "we\"ird\\name.txt", "line": 1, "column": 1, "severity": "error", "message": "Unrecognized command: hello"},
  {"file": "we\"ird\\name.txt", "line": 2, "column": 1, "severity": "note", "message": "ends the program whose window is titled \"Notepad\""},
  {"file": "poke.txt", "line": 1, "column": 1, "severity": "note", "message": "writes the client'"'"'s memory: \"4206592 1 255\""}
]' -- --check --format json 'we"ird\name.txt' poke.txt
expect check-json-clean 0 '[]' -- --check --format json values.txt
expect check-json-text 0 '' -- --check --format text values.txt
expect format-without-check 2 '' -- --format json values.txt
expect format-unknown 2 '' -- --check --format xml values.txt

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

# A recorded macro plays into the simulated desktop: keys as key events,
# clicks as a cursor move and the button.
printf 'KEYDOWN 7745 1 0 0\r\nkeyup 7745 1 100 0\r\n513 300 200 200 0\r\n' > "$work/round.mac"
round=$'input key-down 0x41\ninput key-up 0x41\ninput cursor 300 200\ninput mouse left-down'
printf 'macro_load round.mac\nmacro_play 3\nend_script\n' > "$work/play3.txt"
expect macro-play-three-times 0 "$round"$'\n'"$round"$'\n'"$round"$'\nend 0: stopped' -- --input --delay 0 play3.txt
printf 'macro_load round.mac\nmacro_play 0\nend_script\n' > "$work/play0.txt"
expect macro-play-zero-once 0 "$round"$'\nend 0: stopped' -- --input --delay 0 play0.txt
printf 'KEYDOWN 65 1 0 0\r\nKEYUP 65 1 1250 0\r\nKEYUP' > "$work/bad.mac"
printf 'macro_load bad.mac\nend_script\n' > "$work/loadbad.txt"
expect macro-load-malformed 1 $'box "Tamrel Message": (0): Error, check the script!Macro file '"$work"$'/bad.mac, line 3: fewer than five fields; the macro was not loaded\nend 0: error' -- --delay 0 loadbad.txt
# Speed 200: the event recorded at 1 250 ms plays 2 400 ms after the start.
printf 'KEYDOWN 65 1 0 0\r\nKEYUP 65 1 1250 0\r\n' > "$work/timed.mac"
printf 'macro_load timed.mac\nmacro_play\nset #t timer\nend_script\n' > "$work/timed.txt"
took=$(cd "$work" && "$run" --vars --delay 0 --macro-speed 200 timed.txt | sed -n 's/^var 0 #t=//p')
if [[ -n "$took" && "$took" -ge 2400 && "$took" -lt 2900 ]]; then
    passed=$((passed + 1))
else
    echo "FAIL macro-speed-200: the playback took '$took' ms (want 2400 to 2900)"
    failures=$((failures + 1))
fi

expect no-script 2 '' -- --vars
expect bad-option 2 '' -- --option Nope=1 hello.txt
expect bad-option-value 2 '' -- --option MouseClicksDelay=fast hello.txt
expect bad-option-flag 2 '' -- --option MoveMouseBack=yes hello.txt
expect bad-number 2 '' -- --max-ms ten hello.txt
expect start-unloaded-slot 2 '' -- --start 5 hello.txt
expect missing-file 2 '' -- no-such-file.txt

expect check-examples 0 '' -- --check "$src"/examples/*.txt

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
