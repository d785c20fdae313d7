/*
 * Feeds an object's members to Take, and those inside any member Take answers true for to
 * TakeNested.
 */
#include "platform/json/json_members.h"

namespace platform::json {

void Pick(Value object, PickedMembers& picked) {
  picked.Clear();
  for (Value member : object) {
    if (!picked.Take(member.name(), member.item())) continue;
    for (Value inner : member) picked.TakeNested(inner.name(), inner.item());
  }
}

}  // namespace platform::json
