# Where the Windows toolkit (static Qt and the libraries for MinGW-w64) is
# kept; sourced by build-windows.sh and build-windows-toolkit.sh from the
# repository's top folder.
#
# build-windows-toolkit.sh keeps each archive it builds under its own checksum,
#   $toolkit_cache/built/SHA256/qt6-mingw-prefix.tar.xz
# and names the one of each recipe in $toolkit_cache/built/recipe-RECIPE.
toolkit_cache=${XDG_CACHE_HOME:-$HOME/.cache}/lanzhou-haolu/windows-toolkit

# The recipe: the code of build-windows-toolkit.sh (its comments left out)
# and the files it builds with. A toolkit of another recipe is not this one's.
toolkit_recipe() {
  { grep -v '^[[:space:]]*#' scripts/build-windows-toolkit.sh; cat packaging/windows/toolkit/*; } |
    sha256sum | cut -c1-16
}

# The archive built by the current recipe, or nothing.
toolkit_built_archive() {
  local sum
  sum=$(cat "$toolkit_cache/built/recipe-$(toolkit_recipe)" 2>/dev/null) || return 0
  [ -f "$toolkit_cache/built/$sum/qt6-mingw-prefix.tar.xz" ] && echo "$toolkit_cache/built/$sum/qt6-mingw-prefix.tar.xz"
  return 0
}
