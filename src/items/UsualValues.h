// The usual value kinds: the item classes whose values travel from a reader to a receiver without
// an item being made. Each kind is declared here once; the receiver's value calls and their
// defaults, the binary reader's hand-over and the recorder with its replay are made from this
// list, so that adding a kind means adding a line here (and the item class it names).
//
//   X(Kind, Item, TypeCode, Parameter, Call, Get)
//     Kind       the kind's name
//     Item       its item class, with ReadValue (or ReadText) and a constructor from the value
//     TypeCode   the type code of its items
//     Parameter  how the value calls take the value
//     Call       the receiver's value call
//     Get        the item's accessor of the value
#pragma once

#define JNLCONV_USUAL_VALUES(X)                                                        \
  X(Int, tKrTillDataInt, kTypeInt, std::int32_t, WriteIntField, Value)                 \
  X(Bcd, tKrTillDataBcd, kTypeBcd, const tKrBcd&, WriteBcdField, Value)                \
  X(BcdFix, tKrTillDataBcdFix, kTypeBcdFix, const tKrBcdFix&, WriteBcdFixField, Value) \
  X(Text, tKrTillDataStr, kTypeStr, std::string_view, WriteTextField, Text)            \
  X(Time, tKrTillDataTime, kTypeTime, std::int32_t, WriteTimeField, Value)
