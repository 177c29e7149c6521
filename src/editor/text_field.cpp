#include "editor/text_field.h"

namespace vocamira {

FieldResult ReadTextField(App&, TextFieldKind, int, int) { return {"", FieldEnd::Escaped}; }
void ShowAccentLegend(App&) {}
FieldEnd ShowTooLongMessage(App&) { return FieldEnd::Escaped; }

}  // namespace vocamira
