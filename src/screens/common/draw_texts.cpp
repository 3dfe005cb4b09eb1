/*
 * Joins looked-up labels to a record's fields as received, and picks the record at the front of a
 * list.
 */
#include "screens/common/draw_texts.h"

#include "core/translations.h"

namespace lumora::screens {

DrawCaptions draw_captions(const DrawRecord* record, std::string_view lang) {
  DrawCaptions out;
  if (record == nullptr) return out;
  if (record->has_draw_no()) {
    out.draw_no = std::string(lookup_text("Draw Number:", lang)) + std::string(record->draw_no());
  }
  if (record->has_draw_date_cn()) {
    out.draw_date =
        std::string(lookup_text("Draw Date:", lang)) + std::string(record->draw_date_cn());
  }
  return out;
}

const DrawRecord* newest(const DrawList& list) {
  // A null list counts as empty; draw_captions accepts the nullptr returned here.
  if (!list || list->empty()) return nullptr;
  return &list->front();
}

}  // namespace lumora::screens
