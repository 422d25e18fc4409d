#!/usr/bin/env bash
# End-to-end checks of the Windows build under Wine, beside the Linux build,
# each failing the run on a wrong answer. Wine runs as the players' Windows
# has it (scripts/wine.sh): zh_CN with code page 936 and the user 张 三; every
# file the checks hand the programs has Chinese characters and a space in its
# name.
#   1. ssq-numbers.exe answers stats, check and draw byte for byte (output,
#      errors, exit code) as the Linux ssq-numbers on the same store file;
#   2. a second 澜舟号录.exe shows 提示信息 and ends with exit code 0;
#   3. 读取双色球数据 asks the Linux demo server for every list page, each as an
#      HTTP/1.0 GET with the agent and "Accept: */*" (the server's request log),
#      and stores every draw it serves, one past the bundled history included
#      (the Linux ssq-numbers reads the Windows program's store);
#   4. 检测升级 installs the next version (bin/next/, built here) and starts it
#      again, from the package the project makes and signs and from one made by
#      Info-ZIP's zip (UTF-8 names without the UTF-8 flag), both signed by the
#      build's demo key; the installed program then says it is the next version.
#      A package changed after signing is refused and the unchanged program
#      starts again;
#   5. the installer installs for the user without administrator rights into a
#      Chinese folder; over the running program the installer and the
#      uninstaller change nothing and end with exit code 2; the installer
#      removes what an update left (a staged file, a read-only old one); the
#      uninstaller removes the program and keeps the user's draw store.
# Screenshots (the main window after the download, 号码分析 at 100 % and
# 150 % scaling) and the timings of Linux and Wine side by side go to
# WIN_BUILD_DIR/e2e/.
#   scripts/wine-e2e.sh WIN_BUILD_DIR [LINUX_BUILD_DIR]
# LINUX_BUILD_DIR (default build/demo) supplies the demo server and the Linux
# programs; the ones needed are built there first (build/demo is configured
# with the demo preset when it is not yet). Every server listens on 127.0.0.1
# only.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/services.sh
win=$(cd "${1:?usage: wine-e2e.sh WIN_BUILD_DIR [LINUX_BUILD_DIR]}" && pwd)
linux=${2:-build/demo}
if [ ! -f "$linux/CMakeCache.txt" ]; then
  [ "$linux" = build/demo ] || services_fail "$linux is no CMake build folder"
  cmake --preset demo -DSSQ_WERROR="${SSQ_WERROR:-OFF}" >/dev/null
fi
cmake --build "$linux" --target ssq_tool ssq_numbers_tool ssq_demo_server_bin >/dev/null
linux=$(cd "$linux" && pwd)
# The next version, which the updates install.
cmake --build "$win" --target ssq_tool_next >/dev/null
out=$win/e2e
rm -rf "$out"
mkdir -p "$out"

program=澜舟号录.exe
next_program=$win/bin/next/$program
# The program's own caption (the updater's window is titled 澜舟号录分析工具3.3).
caption='^澜舟号录分析工具( |$)'
export LC_ALL=C.UTF-8
# A Wine prefix of this run's own, so that no earlier run's draw store or
# window position counts.
use_wine_prefix "$out/wineprefix"

fail() { echo "wine-e2e: FAIL: $*" >&2; exit 1; }
pass() { echo "wine-e2e: ok: $*"; }
now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }
timings=$out/timings.txt
: >"$timings"
timing() { printf '%-42s %8s %8s\n' "$1" "$2" "$3" | tee -a "$timings"; }

echo "== 1. ssq-numbers: the same answers on the same store file"
mkdir -p "$out/号录 数据"
store="$out/号录 数据/开奖 数据.sqlite"
"$linux/bin/ssq-numbers" --data data/ssq_history.csv export --csv "$out/history.csv" >/dev/null
"$linux/bin/ssq-numbers" --store "$store" import "$out/history.csv" >/dev/null
wstore=$(winpath "$store")
last=$(tail -n1 data/ssq_history.csv | cut -d, -f1)
# 10,000 tickets, the same every run.
awk 'BEGIN {
  srand(23)
  for (i = 0; i < 10000; ++i) {
    split("", used); n = 0
    while (n < 6) { r = int(rand() * 33) + 1; if (!(r in used)) { used[r] = 1; ++n } }
    line = ""
    for (r = 1; r <= 33; ++r) if (r in used) line = line sprintf("%02d ", r)
    printf "%s+ %02d\n", line, int(rand() * 16) + 1
  }
}' >"$out/tickets.txt"
compare() { # name, then the arguments after --store FILE
  local name=$1
  shift
  local rc_l=0 rc_w=0
  "$linux/bin/ssq-numbers" --store "$store" "$@" <"$out/tickets.txt" >"$out/$name.linux.out" 2>"$out/$name.linux.err" || rc_l=$?
  "$wine" "$win/bin/ssq-numbers.exe" --store "$wstore" "$@" <"$out/tickets.txt" >"$out/$name.wine.out" 2>"$out/$name.wine.err" || rc_w=$?
  cmp -s "$out/$name.linux.out" "$out/$name.wine.out" || { diff "$out/$name.linux.out" "$out/$name.wine.out" | head; fail "ssq-numbers $* prints otherwise under Wine"; }
  cmp -s "$out/$name.linux.err" "$out/$name.wine.err" || fail "ssq-numbers $* reports otherwise under Wine"
  [ "$rc_l" = "$rc_w" ] || fail "ssq-numbers $*: exit code $rc_l on Linux, $rc_w under Wine"
  [ -s "$out/$name.linux.out" ] || [ -s "$out/$name.linux.err" ] || fail "ssq-numbers $* answered nothing"
}
compare stats stats
compare stats-last-30 stats --last 30 --csv
compare check-one check "01 02 03 04 05 06 + 07" --all
compare draw-last draw "$last"
compare draw-none draw 1999001
t=$(now); compare check-10000 check -; t_wine=$(since "$t")
t=$(now); "$linux/bin/ssq-numbers" --store "$store" check - <"$out/tickets.txt" >/dev/null; t_linux=$(since "$t")
pass "stats, check and draw byte for byte ($(wc -l <"$out/check-10000.wine.out") lines for 10,000 tickets)"

echo "== display, window manager and demo server"
# The server serves the bundled history and the draw after it, so only a
# download puts that draw into the Windows program's store.
served=$out/served.csv
cp data/ssq_history.csv "$served"
last_date=$(tail -n1 data/ssq_history.csv | cut -d, -f2)
next_date=$last_date
while :; do
  next_date=$(date -u -d "$next_date + 1 day" +%F)
  case $(date -u -d "$next_date" +%u) in 2 | 4 | 7) break ;; esac # Tuesday, Thursday, Sunday
done
if [ "${next_date:0:4}" = "${last_date:0:4}" ]; then
  next=$(printf '%05d' $((10#$last + 1)))
else
  next=${next_date:2:2}001
fi
echo "$next,$next_date,3,8,15,19,27,30,9,350000000,660000000,,,,,,,,,,,,,," >>"$served"
# Wine's session of the steps before had no display.
stop_wine
start_display 1600x1000
start_window_manager

port_of() { sed -n 's|^SSQ_RESULTS_SERVER:STRING=http://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$1/CMakeCache.txt"; }
port=$(port_of "$win")
[ -n "$port" ] || fail "the Windows build's results server is not on 127.0.0.1"
[ "$(sed -n 's|^SSQ_UPDATE_SERVER:STRING=||p' "$win/CMakeCache.txt")" = "http://127.0.0.1:$port" ] ||
  fail "the Windows build's update server is not its results server"
# The secret half of the key the Windows build's updater trusts.
key=$win/demo-signing/secret.key
[ -f "$key" ] || fail "no demo signing key at $key"
log=$out/requests.log
start_server() { # update offer (--update-program FILE or --update-package FILE), extra options
  stop_demo_server
  start_demo_server "$linux" "$port" "$out/server.txt" --data "$served" --signing-key "$key" \
    --request-log "$log" "$@"
}
start_server --update-program "$next_program"
pages=$server_pages
[ "${pages:-0}" -gt 1 ] || fail "the demo server names no page count"

# A screenshot of the whole screen once it is still; one of a handful of
# colours shows no drawn window (a black screen, or a window Wine never painted).
shot() {
  settled_screenshot "$out/$1.png"
  local colours
  colours=$(convert "$out/$1.png" -format '%k' info:)
  [ "$colours" -ge 32 ] || fail "the screenshot $1.png shows no drawn window ($colours colours)"
  echo "screenshot $out/$1.png"
}
# A copy of the program in a folder of its own (the updater writes beside it).
fresh_copy() { mkdir -p "$out/$1"; cp "$win/bin/$program" "$out/$1/"; }
in_folder() { # folder, command...
  cd "$1"
  shift
  "$@"
}
start_program() { # folder, then extra environment
  local dir=$1
  shift
  start_background "$out/program.log" in_folder "$out/$dir" env "$@" "$wine" "$program"
}
# The window's own menu: a right click on its background (above the hint
# label, at 100 % or 150 %), then keys once the menu shows.
menu() { # window, scale in percent, keys...
  local w=$1 scale=$2 before
  shift 2
  # The pointer first, so that what it lights up is not taken for the menu.
  xdotool mousemove --window "$w" $((30 * scale / 100)) $((20 * scale / 100))
  wait_screen_still 10 || true
  before=$(screen_digest)
  xdotool click 3
  wait_screen_change "$before" || fail "no menu on a right click"
  wait_screen_still 10 || true
  xdotool key --delay 200 "$@"
}
# Until the request log shows list page N asked for COUNT times (default once).
asked_for_page() { # page, count
  [ "$(grep -c "^GET /zhcw/html/ssq/list_$1.html " "$log")" -ge "${2:-1}" ]
}
# Until the download has asked for list page N (COUNT times): it fails only
# when no request came for a minute, however slow a loaded machine makes it.
wait_for_download() { # what, page, count
  local size=-1 quiet_since=$SECONDS now
  until asked_for_page "$2" "${3:-1}"; do
    now=$(stat -c %s "$log")
    if [ "$now" != "$size" ]; then
      size=$now
      quiet_since=$SECONDS
    fi
    [ $((SECONDS - quiet_since)) -lt 60 ] || fail "$1 stopped before list page $2"
    sleep 0.2
  done
}

echo "== 2. a second instance"
fresh_copy "第一 份"
fresh_copy "第二 份"
t=$(now)
start_program "第一 份"
first=$last_pid
w=$(window "$caption") || true
[ -n "$w" ] || fail "the first instance shows no window"
t_start_wine=$(since "$t")
start_program "第二 份"
second=$last_pid
box=$(window '^提示信息$' 30) || true
[ -n "$box" ] || fail "the second instance shows no 提示信息 box"
shot second-instance
xdotool windowactivate --sync "$box" key Return
rc=0
wait_until 30 process_ended "$second" || fail "the second instance does not end"
wait "$second" || rc=$?
[ "$rc" = 0 ] || fail "the second instance ended with exit code $rc"
[ "$(windows "$caption")" = 1 ] || fail "the first instance's window is gone"
pass "the second instance showed 提示信息 and ended with exit code 0"

echo "== 3. 读取双色球数据 from the demo server"
: >"$log"
t=$(now)
xdotool mousemove --window "$w" 204 92 click 1
wait_for_download "the download" "$pages"
t_download_wine=$(since "$t")
shot main-after-download
# Every list page once, each request exactly as the results server expects.
awk -v RS= -v pages="$pages" '
  /^GET \/zhcw\/html\/ssq\/list_[0-9]+\.html / {
    split($0, lines, "\n")
    n = split(lines[1], first, " ")
    if (first[3] != "HTTP/1.0") { print "not HTTP/1.0: " lines[1]; bad = 1 }
    if ($0 !~ /\nAccept: \*\/\*(\n|$)/) { print "no Accept: */*: " lines[1]; bad = 1 }
    if ($0 !~ /\nUser-Agent: Mozilla\/4\.0 \(compatible; MSIE 6\.0; Windows NT 5\.0\)(\n|$)/) {
      print "not the agent: " lines[1]; bad = 1 }
    sub(/.*list_/, "", first[2]); sub(/\.html.*/, "", first[2]); seen[first[2]] = 1
  }
  END {
    for (p = 1; p <= pages; ++p) if (!(p in seen)) { print "page " p " never asked for"; bad = 1 }
    exit bad
  }' "$log" || fail "the download's requests are not the results server's"
pass "all $pages list pages asked for, each HTTP/1.0 with the agent and Accept: */*"

echo "== 号码分析 at 100 %"
menu "$w" 100 Down Down Down Return
numbers=$(window '^号码分析$' 30) || true
[ -n "$numbers" ] || fail "号码分析 does not open"
shot numbers-100
stop_background "$first"
stop_wine
# What the download stored, read by the Linux ssq-numbers: every served draw.
wine_store=$(ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/lanzhou-haolu/draws.sqlite 2>/dev/null | head -n1)
[ -n "$wine_store" ] || fail "the program kept no draw store"
"$linux/bin/ssq-numbers" --data "$served" draw "$next" >"$out/next.served.out" 2>&1
"$linux/bin/ssq-numbers" --store "$wine_store" draw "$next" >"$out/next.stored.out" 2>&1 ||
  fail "the draw after the bundled history was not stored: $(cat "$out/next.stored.out")"
[ "$(head -n1 "$out/next.stored.out")" = "$(head -n1 "$out/next.served.out")" ] ||
  fail "the stored draw $next is not the one served: $(head -n1 "$out/next.stored.out")"
"$linux/bin/ssq-numbers" --data "$served" stats >"$out/stats.served.out"
"$linux/bin/ssq-numbers" --store "$wine_store" stats >"$out/stats.stored.out"
cmp -s "$out/stats.served.out" "$out/stats.stored.out" ||
  fail "the stored draws are not the served ones (ssq-numbers stats differs)"
pass "the program stored every served draw, $(head -n1 "$out/next.stored.out")"

echo "== 号码分析 at 150 % (Wine's screen at 144 dpi)"
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$wineserver" -w
fresh_copy "放大 150"
start_program "放大 150"
w=$(window "$caption") || true
[ -n "$w" ] || fail "no window at 150 %"
xdotool mousemove --window "$w" 306 138 click 1 # 读取双色球数据, scaled
wait_for_download "the download at 150 %" "$pages" 2
shot main-150
menu "$w" 150 Down Down Down Return
numbers=$(window '^号码分析$' 30) || true
[ -n "$numbers" ] || fail "号码分析 does not open at 150 %"
shot numbers-150
stop_wine
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
"$wineserver" -w

# 检测升级 in its own program folder; accepts the offer. Leaves the id of the
# restarted program's window in $restarted (empty when none came).
update_in() { # folder
  fresh_copy "$1"
  start_program "$1"
  local pid=$last_pid w
  w=$(window "$caption") || true
  [ -n "$w" ] || fail "no window in $1"
  menu "$w" 100 Down Right Return
  local offer
  offer=$(window '^版本升级$' 30) || true
  [ -n "$offer" ] || fail "检测升级 offers no update"
  xdotool windowactivate --sync "$offer" key Return
  # The program ends; the updater downloads the package and starts the
  # program again, whose start-up asks for list page 1 (X may give its
  # window the id the old one had).
  restarted=
  if wait_until 90 asked_again_after_update; then
    # Its window follows that request; once it was not found within 30 s
    # of it (cause not known), so it is given as long as the request.
    restarted=$(window "$caption" 90) || true
  fi
  process_ended "$pid" || fail "the program did not end for the updater"
}
asked_again_after_update() {
  awk '/^GET \/update\/ssq-update-3\.3\.zip / { after = 1 }
       after && /^GET \/zhcw\/html\/ssq\/list_1\.html / { found = 1 }
       END { exit !found }' "$log"
}

# The next version installed in FOLDER by an update and started again: the
# program's file is the next version's, the restarted window's caption and
# the installed program's --version name it.
check_next_version_in() { # folder
  local dir=$out/$1 version
  [ -n "$restarted" ] || fail "the program did not start again after the update in $1"
  cmp -s "$dir/$program" "$next_program" || fail "the update did not install $program in $1"
  [ -f "$dir/update-3.3.txt" ] || fail "the update's note was not installed in $1"
  [ -f "$dir/升级文件/update.exe" ] || fail "no updater at 升级文件\\update.exe in $1"
  grep -q '^GET /update/ssq-update-3.3.zip ' "$log" || fail "the package was never downloaded"
  xdotool getwindowname "$restarted" | grep -q '版本号：3\.3$' ||
    fail "the restarted window is not version 3.3: $(xdotool getwindowname "$restarted")"
  version=$(in_folder "$dir" "$wine" "$program" --version | tr -d '\r')
  [ "$version" = "澜舟号录分析工具 3.3" ] || fail "the installed program says \"$version\""
}

echo "== 4. an update made and signed by the project"
: >"$log"
t=$(now)
update_in "升级 签名"
t_update=$(since "$t")
check_next_version_in "升级 签名"
shot after-update
stop_wine
pass "the signed package installed $program 3.3, which started and says 3.3"

echo "== 4b. an update made by Info-ZIP's zip"
# zip stores the names' UTF-8 bytes as they are, without the UTF-8 flag.
rm -rf "$out/zip 包"
mkdir -p "$out/zip 包"
cp "$next_program" "$out/zip 包/"
echo "澜舟号录分析工具 3.3" >"$out/zip 包/update-3.3.txt"
(cd "$out/zip 包" && LC_ALL=C.UTF-8 zip -q -X "$out/ssq-update-zip.zip" "$program" update-3.3.txt)
start_server --update-package "$out/ssq-update-zip.zip"
: >"$log"
update_in "升级 zip"
check_next_version_in "升级 zip"
stop_wine
pass "the package made by zip installed $program 3.3, which started and says 3.3"

echo "== 4c. a package changed after signing"
start_server --update-program "$next_program" --tampered-package
: >"$log"
update_in "升级 改动"
tampered="$out/升级 改动"
[ -n "$restarted" ] || fail "the program did not start again after the refused update"
[ ! -e "$tampered/update-3.3.txt" ] || fail "the changed package was installed"
cmp -s "$tampered/$program" "$win/bin/$program" || fail "the program's file changed"
[ -z "$(find "$tampered" -maxdepth 2 -name '*.update-*' -o -maxdepth 2 -name e_update)" ] ||
  fail "the refused update left files behind"
grep -q '^GET /update/ssq-update-3.3.zip ' "$log" || fail "the package was never downloaded"
stop_wine
pass "the changed package was refused and the unchanged program started again"

echo "== 5. the installer and its uninstaller"
setup=$(ls "$win"/packages/*-setup.exe 2>/dev/null | head -n1) || true
if [ -n "$setup" ]; then
  appdata=$(wine_profile)/AppData
  installed="$WINEPREFIX/drive_c/程序 文件/澜舟号录"
  shortcut="$appdata/Roaming/Microsoft/Windows/Start Menu/Programs/澜舟号录分析工具.lnk"
  # NSIS takes the folder (/D=, _?=) as the last argument and unquoted, as a
  # user types it; Wine would quote an argument with a space, cmd /c hands on
  # the line as it is. Each runs in the folder of its program, which cmd
  # names by its file alone.
  nsis() { # folder, command line
    in_folder "$1" "$wine" cmd /c "$2"
  }
  install() { nsis "$(dirname "$setup")" "$(basename "$setup") /S /D=$(winpath "$installed")"; }
  # In its folder (_?=) the uninstaller waits and gives its exit code, but
  # cannot remove its own file.
  uninstall_in_place() { nsis "$installed" "uninstall.exe /S _?=$(winpath "$installed")"; }
  install || fail "the installer failed"
  for f in "$program" ssq-numbers.exe uninstall.exe; do
    [ -f "$installed/$f" ] || fail "the installer did not install $f in $installed"
  done
  [ -f "$shortcut" ] || fail "no Start-menu shortcut"
  [ -f "$appdata/Roaming/lanzhou-haolu/draws.sqlite" ] || fail "the program kept no draw store"

  # Over the running program both change nothing: the installer would leave
  # the old program beside new files, the uninstaller a program nothing removes.
  start_background "$out/program.log" in_folder "$installed" "$wine" "$program"
  running=$last_pid
  w=$(window "$caption") || true
  [ -n "$w" ] || fail "the installed program shows no window"
  rm "$installed/LICENSE.txt"
  rc=0
  install || rc=$?
  [ $rc = 2 ] || fail "the installer over the running program ended with $rc, not 2"
  [ ! -e "$installed/LICENSE.txt" ] || fail "the installer wrote beside the running program"
  rc=0
  uninstall_in_place || rc=$?
  [ $rc = 2 ] || fail "the uninstaller beside the running program ended with $rc, not 2"
  [ -f "$installed/$program" ] && [ -f "$installed/uninstall.exe" ] && [ -f "$shortcut" ] ||
    fail "the uninstaller removed files of the running program"
  stop_background "$running"
  stop_wine
  pass "over the running program the installer and uninstaller changed nothing (exit code 2)"

  # What an update cut short left: a staged file and a read-only old one.
  echo staged >"$installed/.$program.update-new"
  echo old >"$installed/.$program.update-old"
  "$wine" attrib +r "$(winpath "$installed/.$program.update-old")" >/dev/null 2>&1
  [ -z "$(find "$installed/.$program.update-old" -perm /222)" ] || fail "attrib +r made no read-only file"
  install || fail "the installer failed over the closed program"
  [ -f "$installed/LICENSE.txt" ] || fail "the installer did not install LICENSE.txt again"
  [ -z "$(find "$installed" -maxdepth 1 -name '.*.update-*')" ] ||
    fail "the installer left what an update left: $(ls -A "$installed")"
  # As a user starts it: it runs from a copy of itself, which removes it too.
  "$wine" "$installed/uninstall.exe" /S || fail "the uninstaller failed"
  "$wineserver" -w
  [ ! -e "$installed" ] || fail "the uninstaller left $(ls -A "$installed")"
  [ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut"
  [ -f "$appdata/Roaming/lanzhou-haolu/draws.sqlite" ] || fail "the uninstaller removed the draw store"
  pass "installed into $(winpath "$installed"), update leftovers removed, uninstalled, the draw store kept"
else
  echo "wine-e2e: no installer in $win/packages (scripts/package-windows.sh): skipped"
fi

echo "== the Linux build in the same run"
stop_wine
linux_port=$(port_of "$linux")
if [ -n "$linux_port" ]; then
  port=$linux_port
  start_server --signing-key "$linux/demo-signing/secret.key"
  mkdir -p "$out/linux"
  cp "$linux/bin/$program" "$out/linux/"
  t=$(now)
  start_background /dev/null in_folder "$out/linux" env QT_QPA_PLATFORM=xcb XDG_DATA_HOME="$out/linux/data" "./$program"
  linux_app=$last_pid
  w=$(window "$caption") || true
  t_start_linux=$(since "$t")
  : >"$log"
  t=$(now)
  xdotool mousemove --window "$w" 204 92 click 1
  wait_for_download "the Linux download" "$pages"
  t_download_linux=$(since "$t")
  stop_background "$linux_app"
else
  t_start_linux=- t_download_linux=-
fi
anchor() { local t; t=$(now); "$@" >/dev/null 2>&1 || true; since "$t"; }
echo
timing "seconds" "Linux" "Wine"
timing "anchor: ssq-numbers --help" "$(anchor "$linux/bin/ssq-numbers" --help)" \
  "$(anchor "$wine" "$win/bin/ssq-numbers.exe" --help)"
timing "start-up to window" "$t_start_linux" "$t_start_wine"
timing "full history download ($pages pages)" "$t_download_linux" "$t_download_wine"
timing "ssq-numbers check of 10,000 tickets" "$t_linux" "$t_wine"
timing "update: check, download, install, restart" "-" "$t_update"
echo "wine-e2e: all checks passed; screenshots and timings in $out"
