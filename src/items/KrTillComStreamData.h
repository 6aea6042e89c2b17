// Every data item class, and the making of an item of a usual value kind from its value.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "items/KrTillData.h"
#include "items/KrTillDataBits.h"
#include "items/KrTillDataMulti.h"
#include "items/KrTillDataNumbers.h"
#include "items/KrTillDataTexts.h"
#include "items/KrTillDataTimes.h"

// The item of a usual value kind (items/UsualValues.h) that holds Value.
template <typename tItem, typename tValue>
tItem UsualItem(const tValue& value) {
  if constexpr (std::is_same_v<tValue, std::string_view>) {
    return tItem(std::string(value));
  } else {
    return tItem(value);
  }
}

// Field sinks: each hands the value to the writer's call for its kind.
void AddTimeField(tKrTillComStreamBase& writer, std::int32_t fieldNo, tKrDateTime value);
void AddBinaryField(tKrTillComStreamBase& writer, std::int32_t fieldNo, const void* bytes, std::int32_t count);
