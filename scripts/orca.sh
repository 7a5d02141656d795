#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil who cannot see the screen takes Variants I, II and III from the keyboard with Orca,
# the screen reader, on a virtual display: every key is sent with xdotool, and what Orca would
# say is read from its debug log (its "SPEECH OUTPUT" lines; no speech server is needed).
# Writes the transcript to <build>/orca/speech.txt and fails when a line the pupil must hear is
# missing or comes out of order.
#   bash scripts/orca.sh [build folder]     (bash scripts/dev.sh orca builds first)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = inside ]; then
    # Run inside its own D-Bus session on the virtual display.
    out=$2
    vestrel=$3
    export XDG_RUNTIME_DIR=$out/run
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    openbox >/dev/null 2>&1 &
    openbox_pid=$!
    orca -u "$out/prefs" --debug-file "$out/orca.log" >"$out/orca.out" 2>&1 &
    orca_pid=$!
    stop() {
        kill "$vestrel_pid" "$orca_pid" "$openbox_pid" 2>/dev/null || true
        sleep 1
        kill -9 "$orca_pid" 2>/dev/null || true
    }
    vestrel_pid=
    trap stop EXIT
    # Orca says "Screen reader on." once it listens.
    for _ in $(seq 60); do
        grep -qs "SPEECH OUTPUT: 'Screen reader on." "$out/orca.log" && break
        sleep 0.5
    done
    # Each group of keys, then time for Orca to speak.
    keys() {
        echo "== keys: $*" >>"$out/keys.log"
        xdotool key --delay 400 "$@"
        sleep 1.5
    }
    type_text() {
        echo "== type: $1" >>"$out/keys.log"
        xdotool type --delay 200 "$1"
        sleep 1
    }
    answer() {                        # Variant I: type the word, Дальше, close the box
        type_text "$1"
        keys Tab Return
        keys Return
    }
    # Each variant in a fresh start of the trainer, from its main menu: НАЧАТЬ РАСШИФРОВКУ!,
    # then Tab to the variant's button.
    start_variant() {
        [ -z "$vestrel_pid" ] || { kill "$vestrel_pid"; wait "$vestrel_pid" || true; sleep 1; }
        "$vestrel" >>"$out/vestrel.out" 2>&1 &
        vestrel_pid=$!
        sleep 4
        keys Return
        for _ in $(seq "$1"); do keys Tab; done
        keys Return                   # the variant's hint box comes
    }
    start_variant 1
    keys Return                       # its OK: the window opens on the text box
    answer файл                       # right
    answer xyz                        # wrong
    answer папка
    answer ярлык
    answer вирус
    keys Return Return                # Результат and its box
    start_variant 2
    keys Return
    keys Tab                          # the letter board, on А
    keys Right Right Right Right space   # Д
    keys Down Down Home space            # Р
    keys Up Up space                     # А
    keys Down Right space                # Й
    keys Up Right space                  # В
    keys Right Right Right space         # Е
    keys Down Down Home space            # Р
    keys Tab                          # the answer row, slot by slot
    keys Right Right
    keys Tab Tab Return               # Стереть ВСЕ!!, then Вперед!: right
    keys Return
    keys Tab space                    # one letter for мышь
    keys Tab Tab Tab Return           # wrong
    keys Return
    for _ in 1 2 3; do                # форма, система, диск left empty: wrong
        keys Tab Tab Tab Tab Return
        keys Return
    done
    keys Return Return                # Результат and its box
    start_variant 3
    keys Return
    keys Tab                          # the letter board, on А: ВИНЧЕСТЕР
    keys Right Right space               # В
    keys Down Home space                 # И
    keys End Left Left space             # Н
    keys Down End space                  # Ч
    keys Up Up Left Left space           # Е
    keys Down Down Home Right space      # С
    keys Right space                     # Т
    keys Up Up Right Right Right space   # Е
    keys Down Down Home space            # Р: the row is full
    keys Tab Tab Tab Return           # Вперед!: right
    keys Return
    for _ in 1 2 3 4; do              # the other four left empty: wrong
        keys Tab Tab Tab Tab Return
        keys Return
    done
    keys Return Return                # Результат and its box
    exit 0
fi

build=${1:-build}
vestrel=$(realpath "$build/shell/vestrel")
for tool in Xvfb openbox orca xdotool dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "orca.sh: $tool is missing" >&2; exit 1; }
done
out=$(realpath "$build")/orca
rm -rf "$out"
mkdir -p "$out"
# A display number nobody uses.
display=
for n in $(seq 70 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display timeout 600 dbus-run-session -- bash "$0" inside "$out" "$vestrel" \
    >"$out/session.out" 2>&1 || true

sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*}$/\1/p" "$out/orca.log" >"$out/speech.txt"
cat "$out/speech.txt"

# What the pupil must hear, in this order (each line a part of one spoken line).
expected=(
    "alert Подсказка"
    "Напишите слово зашифрованное азбукой Морзе"
    "Расшифрованное слово"
    "1: точка точка тире точка. 2: точка тире. 3: точка тире тире тире. 4: точка тире точка точка"
    "Правильно!"
    "1: точка тире. 2: точка тире точка. 3: точка точка точка точка. 4: точка точка. 5: точка тире тире"
    "Неверно!"
    "1: точка тире тире точка. 2: точка тире. 3: точка тире тире точка. 4: тире точка тире. 5: точка тире"
    "Правильно!"
    "1: точка тире точка тире. 2: точка тире точка. 3: точка тире точка точка. 4: тире точка тире тире. 5: тире точка тире"
    "Правильно!"
    "1: точка тире тире. 2: точка точка. 3: точка тире точка. 4: точка точка тире. 5: точка точка точка"
    "Правильно!"
    "Результат push button"
    "Ваш результат 4"
    "ГЛАВНОЕ МЕНЮ"
    "Запишите слова с помощью азбуки Морзе"
    "Драйвер label"
    "А: точка тире push button"
    "Д: тире точка точка push button"
    "В ответе 1: тире точка точка"
    "В ответе 2: точка тире точка"
    "В ответе 3: точка тире"
    "В ответе 4: точка тире тире тире"
    "В ответе 5: точка тире тире"
    "В ответе 6: точка"
    "В ответе 7: точка тире точка"
    "1: тире точка точка image"
    "2: точка тире точка image"
    "3: точка тире image"
    "Вперед! push button"
    "Правильно!"
    "мышь label"
    "Неверно!"
    "форма label"
    "система label"
    "диск label"
    "Результат push button"
    "Ваш результат 1"
    "ВАРИАНТ 3"
    "Устройство для длительного хранения информации label"
    "В ответе 1: точка тире тире"
    "В ответе 9: точка тире точка. Ответ заполнен"
    "Правильно!"
    "Устройство для быстрого перемещения по экрану label"
    "Определенная последовательность действий программы label"
    "Устройство визуального отображения информации label"
    "Устройство для печати информации на бумаге label"
    "Результат push button"
    "Ваш результат 1"
)
missing=0
line=0
total=$(wc -l <"$out/speech.txt")
for want in "${expected[@]}"; do
    found=$(tail -n +"$((line + 1))" "$out/speech.txt" | grep -nF -m1 -- "$want" | cut -d: -f1 || true)
    if [ -z "$found" ]; then
        echo "orca.sh: not heard (after line $line of $total): $want" >&2
        missing=1
    else
        line=$((line + found))
    fi
done
if [ "$missing" -ne 0 ]; then
    echo "orca.sh: see $out/orca.log and $out/keys.log" >&2
    exit 1
fi
echo "orca.sh: all ${#expected[@]} expected lines heard, in order ($total spoken lines)"
