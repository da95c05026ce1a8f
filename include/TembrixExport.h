// The one export macro of the component. Only classes and functions marked
// TBX_API are visible outside the shared library; everything else is built
// with hidden visibility.
//
// TBX_ORDINAL_API marks a class whose members the Windows DLL exports by
// ordinal only: there the exports come from library/ordinals.txt alone
// (dllexport would add every member by name), elsewhere it is TBX_API.
//
// TBX_HIDDEN keeps one member of such a class inside the library on every
// target (on Windows nothing but ordinals.txt exports it anyway).
#pragma once

#if defined(_WIN32)
#if defined(TBX_BUILDING_COMPONENT)
#define TBX_API __declspec(dllexport)
#else
#define TBX_API __declspec(dllimport)
#endif
#define TBX_ORDINAL_API
#define TBX_HIDDEN
#else
#define TBX_API __attribute__((visibility("default")))
#define TBX_ORDINAL_API TBX_API
#define TBX_HIDDEN __attribute__((visibility("hidden")))
#endif
