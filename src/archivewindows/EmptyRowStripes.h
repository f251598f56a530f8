#pragma once
// Continues a list's row stripes (even rows 244, 244, 244; odd rows white) over the
// empty area below its last row, at the list's default row height.
class Listbox;

namespace EmptyRowStripes {
void Install(Listbox* list);
}  // namespace EmptyRowStripes
