// What the simulated-device library exports: its control interface
// (ORVEXSIM_API). Everything else in it stays internal. A Windows DLL marks
// exports dllexport where it defines them and dllimport where a user declares
// them (ORVEX_BUILDING_ORVEXSIM is defined only in the library).
#pragma once

#if defined(_WIN32)
#if defined(ORVEX_BUILDING_ORVEXSIM)
#define ORVEXSIM_API __declspec(dllexport)
#else
#define ORVEXSIM_API __declspec(dllimport)
#endif
#else
#define ORVEXSIM_API __attribute__((visibility("default")))
#endif
