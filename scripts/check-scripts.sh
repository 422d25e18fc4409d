#!/usr/bin/env bash
# Fails when a script cannot be run as the project's pages write it: every
# script a Markdown page names (scripts/…, packaging/…, .ci/run) and every
# program in scripts/ is in the tree with its execute bit recorded in git (a
# clone takes the bit from there, not from this folder) and a #! line, and
# bash reads every shell script without a syntax error. The files in
# scripts/lib/ are read by the scripts, not run.
set -euo pipefail
cd "$(dirname "$0")/.."

bad=0
complain() {
  echo "check-scripts: $*" >&2
  bad=1
}
mode_of() { git ls-files -s -- "$1" | cut -d' ' -f1; }

named=$(git ls-files -z '*.md' | xargs -0 grep -ohE '(scripts|packaging)/[A-Za-z0-9_./-]+\.(sh|py)|\.ci/run' | sort -u)
programs=$(git ls-files 'scripts/*.sh' 'scripts/*.py' | grep -v '^scripts/lib/')
for file in $(printf '%s\n' $named $programs .ci/run | sort -u); do
  if [ -z "$(mode_of "$file")" ]; then
    complain "$file is named in $(git grep -l -F "$file" -- '*.md' | tr '\n' ' ')but is not in the tree"
    continue
  fi
  case $file in scripts/lib/*) continue ;; esac
  [ "$(mode_of "$file")" = 100755 ] || complain "$file is not executable in git (git update-index --chmod=+x $file)"
  [ "$(head -c2 "$file")" = '#!' ] || complain "$file has no #! line"
done
for file in $(git ls-files '*.sh') .ci/run; do
  bash -n "$file" || complain "$file: bash finds a syntax error"
done
[ $bad = 0 ] || exit 1
echo "scripts: every script the pages name runs as written ($(echo "$named" | wc -l) named)"
