#pragma once
// A template's label as the user types it: commas, bars and apostrophes would break the
// stored lists that name a template, so a label field never holds one.
class TextField;

namespace TemplateLabel {
// Takes every comma, bar and apostrophe out of the field; the caret keeps its character
// position (at most the end of the cleaned text). No change signal is sent for the removal.
void KeepClean(TextField* field);
}  // namespace TemplateLabel
