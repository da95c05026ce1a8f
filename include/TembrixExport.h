// The one export macro of the component. Only classes and functions marked
// TBX_API are visible outside the shared library; everything else is built
// with hidden visibility.
#pragma once

#if defined(_WIN32)
#if defined(TBX_BUILDING_COMPONENT)
#define TBX_API __declspec(dllexport)
#else
#define TBX_API __declspec(dllimport)
#endif
#else
#define TBX_API __attribute__((visibility("default")))
#endif
