// A printed document laid out on A4 sheets and written as PDF by our own writer
// (pdf_file.h), its pictures as vector drawings.
#pragma once

#include <string>

#include "platform/geometry.h"
#include "platform/printed_document.h"

namespace vemo::web {

// `document` as PDF into `pdf`, its pictures' texts laid out in `picture_box`.
bool RenderPdfDocument(const PrintedDocument& document, CharBox picture_box, std::string& pdf);

}  // namespace vemo::web
