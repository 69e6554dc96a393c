/*
 * Keeps one table of named accessors for the whole program. Registration adds or replaces an
 * entry; the lookups scan the table in order and hand out pointers into it.
 */
#include "engine/console/StaticFields.h"

namespace engine {

// Filled once at start-up like the class tables; it holds accessors, never the values themselves.
std::deque<StaticField>& StaticFields::Table() {
  static std::deque<StaticField> table;
  return table;
}

void StaticFields::Register(std::string className, std::string field, FieldKind kind,
                            std::function<std::string()> get, std::function<bool(std::string_view)> set) {
  StaticField entry{std::move(className), std::move(field), kind, std::move(get), std::move(set)};
  for (StaticField& f : Table())
    if (f.className == entry.className && f.name == entry.name) {
      // Assigning in place keeps the entry's position and address, so pointers handed out earlier
      // now see the new accessors.
      f = std::move(entry);
      return;
    }
  // Appending to a deque does not move its elements, so those pointers stay valid.
  Table().push_back(std::move(entry));
}

const StaticField* StaticFields::Find(std::string_view className, std::string_view field) {
  for (const StaticField& f : Table())
    if (f.className == className && f.name == field) return &f;
  return nullptr;
}

bool StaticFields::HasClass(std::string_view className) {
  for (const StaticField& f : Table())
    if (f.className == className) return true;
  return false;
}

std::vector<const StaticField*> StaticFields::All() {
  std::vector<const StaticField*> out;
  for (const StaticField& f : Table()) out.push_back(&f);
  return out;
}

}  // namespace engine
