/* Debian's qtbase source leaves out src/3rdparty/wintab (its licence is not
 * free), which the Windows platform plugin includes. This stands in for it
 * with Wine's LGPL wintab.h and pktdef.h (Debian's libwine-dev), which follow
 * the public Wintab 1.1 layout, and the few macros Wine's own headers give. */
#ifndef LANZHOU_TOOLKIT_WINTAB_H
#define LANZHOU_TOOLKIT_WINTAB_H
#include <windows.h>
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(func) func##W
#else
#define WINELIB_NAME_AW(func) func##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine_wintab.h"
#endif
