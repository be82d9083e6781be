// What the simulated platform library exports: the platform's C functions
// (HAL_EXPORT) and its control interface (HALSIM_API). Everything else in it
// stays internal. An ELF library marks exports by visibility; a Windows DLL
// marks them dllexport where it defines them and dllimport where a user
// declares them (ORVEX_BUILDING_HALSIM is defined only in the library).
#pragma once

#if defined(_WIN32)
#if defined(ORVEX_BUILDING_HALSIM)
#define HALSIM_API __declspec(dllexport)
#else
#define HALSIM_API __declspec(dllimport)
#endif
#else
#define HALSIM_API __attribute__((visibility("default")))
#endif

#define HAL_EXPORT extern "C" HALSIM_API
