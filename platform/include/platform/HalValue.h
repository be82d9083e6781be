/* The platform library's tagged value, the same in both generations: what
 * the value callbacks (the Driver Station's flags, an I2C port's Initialized)
 * are given and what a SimDevice value holds. 16 bytes, type at offset 8, on
 * every target. Valid C and C++. */
#pragma once

#include <stddef.h>

#include "platform/HalShared.h"

#ifdef __cplusplus
extern "C" {
#endif

enum HAL_Type { HAL_UNASSIGNED = 0, HAL_BOOLEAN = 0x01, HAL_DOUBLE = 0x02, HAL_ENUM = 0x04,
                HAL_INT = 0x08, HAL_LONG = 0x10 };
struct HAL_Value {
  union {
    HAL_Bool v_boolean;
    int32_t v_enum;
    int32_t v_int;
    int64_t v_long;
    double v_double;
  } data;
  enum HAL_Type type;
};

#ifdef __cplusplus
}  /* extern "C" */

static_assert(sizeof(HAL_Value) == 16 && offsetof(HAL_Value, type) == 8,
              "the platform's value layout");
#endif
