#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil who cannot see the screen takes Variants I, II and III and pennard's board from the
# keyboard with Orca, the screen reader, on a virtual display: every key is sent with xdotool,
# and what Orca would say is read from its debug log (its "SPEECH OUTPUT" lines). Orca runs with
# no speech server, in a home, settings and session bus of the try's own, so the user's saved
# settings stay as they were; everything the try started is ended with it.
# Writes the transcript to <build>/orca/speech.txt and fails when a line the pupil must hear is
# missing or comes out of order.
#   bash scripts/orca.sh [build folder]     (bash scripts/dev.sh orca builds first)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = inside ]; then
    # Run on the virtual display, with its window manager and a session bus of its own.
    out=$2
    vestrel=$3
    pennard=$4
    # No speech server: Orca says everything into its log alone, and starts none.
    mkdir -p "$out/prefs"
    cat >"$out/prefs/user-settings.conf" <<'SETTINGS'
{"general": {"speechServerFactory": "", "enableBraille": false},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "pronunciations": {}, "keybindings": {}}}}
SETTINGS
    # The desktop's screen-reader switch, which turns the reader on and starts it where the
    # desktop does so (Orca started by hand says only that accessibility is on).
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:ScreenReaderEnabled variant:boolean:true >/dev/null
    orca -u "$out/prefs" --debug-file "$out/orca.log" >"$out/orca.out" 2>&1 &
    orca_pid=$!
    program_pid=
    stop() {
        kill "$program_pid" "$orca_pid" 2>/dev/null || true
        sleep 1
        kill -9 "$orca_pid" 2>/dev/null || true
    }
    trap stop EXIT
    # Orca writes its log in blocks: give it time to listen, and stop where it refused to start.
    for _ in $(seq 20); do
        if ! kill -0 "$orca_pid" 2>/dev/null; then
            grep -qs "Another screen reader" "$out/orca.out" && exit 3
            exit 4
        fi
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
    start() {
        if [ -n "$program_pid" ]; then
            kill "$program_pid" 2>/dev/null || true
            wait "$program_pid" || true
            sleep 1
        fi
        "$@" >>"$out/programs.out" 2>&1 &
        program_pid=$!
        sleep 4
    }
    start_variant() {
        start "$vestrel"
        keys Return
        for _ in $(seq "$1"); do keys Tab; done
        keys Return                   # the variant's hint box comes
    }
    start_variant 1
    keys Return                       # its OK: the window opens on the text box
    type_text файл                    # the answer read back whole, as the focus comes back
    keys Tab
    keys shift+Tab
    keys Tab Return
    keys Return                       # right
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
    # Enter held on the main menu's Выход: the question comes once and stays until answered.
    keys Tab Return                   # Variant III's Выход, back to the main menu on Вариант III
    keys Tab                          # Выход
    # A key pressed 10 to 50 ms after the one that closed a box counts: Escape answers the exit
    # question No, and the Tab right after it takes the focus on to НАЧАТЬ РАСШИФРОВКУ!.
    for gap in 10 14 17 21 25 28 32 36 39 43 46 50; do
        keys Return                   # the question
        echo "== keys: Escape, Tab $gap ms later" >>"$out/keys.log"
        xdotool key Escape sleep "0.0$gap" key Tab
        sleep 1.5
        keys shift+Tab                # back to Выход
    done
    echo "== hold: Return" >>"$out/keys.log"
    xdotool keydown Return
    sleep 1.5
    xdotool keyup Return
    sleep 1.5
    if kill -0 "$program_pid" 2>/dev/null; then
        keys Escape                   # No: the trainer goes on
    fi
    kill -0 "$program_pid" 2>/dev/null || echo "the trainer ended" >"$out/held-enter"
    # pennard's board, one stop of the Tab key, walked with the arrows.
    start "$pennard"
    keys ctrl+a
    type_text "мой ответ"
    keys Tab
    keys shift+Tab
    keys Tab Tab Tab Tab              # the buttons, then the board on its first flag
    keys Right
    keys Down End
    exit 0
fi

build=${1:-build}
vestrel=$(realpath "$build/shell/vestrel")
pennard=$(realpath "$build/flagboard/pennard")
for tool in Xvfb openbox orca xdotool dbus-daemon dbus-send pgrep; do
    command -v "$tool" >/dev/null || { echo "orca.sh: $tool is missing" >&2; exit 1; }
done
# Orca starts once per user: with another one running (a session's, another try's) it refuses.
if others=$(pgrep -u "$(id -u)" -x orca); then
    echo "orca.sh: another Orca runs for this user (pid $(echo $others)); Orca starts only" \
         "once per user: end that one, then try again" >&2
    exit 1
fi
out=$(realpath "$build")/orca
rm -rf "$out"
mkdir -p "$out"

# What the user's own settings hold: Orca and the desktop's accessibility switches.
user_settings() {
    local path
    for path in "$HOME/.config/dconf" "$HOME/.config/orca" "$HOME/.local/share/orca" \
                "$HOME/.config/speech-dispatcher"; do
        if [ -e "$path" ]; then find "$path" -printf '%p %s %T@\n'; fi
    done | sort
}
settings_before=$(user_settings)

# A home, settings and runtime folder of the try's own, taken away at the end.
home=$(mktemp -d "${TMPDIR:-/tmp}/orca-try.XXXXXX")
mkdir -p "$home/config" "$home/data" "$home/cache" "$home/run"
chmod 700 "$home/run"
# Every process the try started carries its home: those left at the end are ended.
left_running() {
    local p
    for p in /proc/[0-9]*; do
        [ "$p" = "/proc/$$" ] && continue
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "HOME=$home" && echo "${p#/proc/}"
    done
    return 0
}
finish() {
    local left
    left=$(left_running)
    if [ -n "$left" ]; then
        echo "orca.sh: ending what the try left running: $(ps -o comm= -p "$(echo $left | tr ' ' ,)" | tr '\n' ' ')" >&2
        kill $left 2>/dev/null || true
    fi
    rm -rf "$home"
}

trap finish EXIT
# A display of the try's own, numbered by Xvfb itself, with openbox and a session bus, in the
# try's home and all ended with it.
status=0
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache \
    XDG_RUNTIME_DIR=$home/run GSETTINGS_BACKEND=memory \
    timeout 600 bash scripts/virtual-display.sh --size 1280x1024 --depth 24 --wm openbox --bus \
    -- bash "$0" inside "$out" "$vestrel" "$pennard" >"$out/session.out" 2>&1 || status=$?
case $status in
3) echo "orca.sh: Orca would not start: another Orca runs for this user" >&2; exit 1 ;;
4) echo "orca.sh: Orca ended as it started (see $out/orca.out)" >&2; exit 1 ;;
125) echo "orca.sh: no virtual display: $(tail -n 3 "$out/session.out")" >&2; exit 1 ;;
esac

sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*}$/\1/p" "$out/orca.log" >"$out/speech.txt"
cat "$out/speech.txt"

# What the pupil must hear, in this order (each line a part of one spoken line).
expected=(
    "Появились кнопки вариантов: Вариант I, Вариант II, Вариант III"
    "alert Подсказка"
    "Напишите слово зашифрованное азбукой Морзе"
    "Расшифрованное слово"
    "1: точка точка тире точка. 2: точка тире. 3: точка тире тире тире. 4: точка тире точка точка"
    "файл selected."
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
    "Запишите азбукой Морзе слово: Драйвер label"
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
    "Запишите азбукой Морзе слово: мышь label"
    "Неверно!"
    "форма label"
    "система label"
    "диск label"
    "Результат push button"
    "Ваш результат 1"
    "ВАРИАНТ 3"
    "Запишите азбукой Морзе термин по определению: Устройство для длительного хранения информации label"
    "В ответе 1: точка тире тире"
    "В ответе 9: точка тире точка. Ответ заполнен"
    "Правильно!"
    "Устройство для быстрого перемещения по экрану label"
    "Определенная последовательность действий программы label"
    "Устройство визуального отображения информации label"
    "Устройство для печати информации на бумаге label"
    "Результат push button"
    "Ваш результат 1"
    "Выйти из программы?"
    "Поле для ответа"
    "мой ответ selected."
    "Косица, белая, с чёрным кругом"
    "Вымпел, белый, с чёрной вертикальной полосой"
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
# Each Tab right after Escape closed the question reached the main menu: between the Escape and
# the Shift+Tab back, the focus came to НАЧАТЬ РАСШИФРОВКУ!.
tries=12
counted=$(awk '/^escape *$/ { open = 1; seen = 0; next }
               open && /^НАЧАТЬ РАСШИФРОВКУ! push button/ { seen = 1 }
               open && /^left shift/ { counted += seen; open = 0 }
               END { print counted + 0 }' "$out/speech.txt")
if [ "$counted" -ne "$tries" ]; then
    echo "orca.sh: a Tab 10 to 50 ms after the Escape that closed a box counted in $counted of" \
         "$tries tries" >&2
    missing=1
fi
# Enter held on Выход: the question comes once more, and a repeat must not answer it.
asked=$(grep -c "Выйти из программы?" "$out/speech.txt" || true)
if [ "$asked" -ne $((tries + 1)) ] || [ -e "$out/held-enter" ]; then
    echo "orca.sh: Enter held on Выход: the question heard $((asked - tries)) times;" \
         "$(cat "$out/held-enter" 2>/dev/null || echo "the trainer stayed")" >&2
    missing=1
fi
if [ "$(user_settings)" != "$settings_before" ]; then
    echo "orca.sh: the user's settings changed (dconf, Orca or speech-dispatcher folders)" >&2
    missing=1
fi
if [ "$missing" -ne 0 ]; then
    echo "orca.sh: see $out/orca.log and $out/keys.log" >&2
    exit 1
fi
echo "orca.sh: all ${#expected[@]} expected lines heard, in order ($total spoken lines)"
