/*
 * Turns cell styles into libxlsxwriter formats and remembers them, so that equal styles share one
 * format. The workbook owns the formats and frees them when it is closed, so nothing is released
 * here and no format may be used afterwards.
 */
#include "workbook_styles.h"

#include <xlsxwriter.h>

namespace tavrin {

namespace {

constexpr uint8_t ChineseCharacterSet = 134; // GB2312

uint8_t borderOf(CellStyle::Line line) {
    switch (line) {
    case CellStyle::Line::None:
        // Leaves the switch for the shared return, which gives no border.
        break;
    case CellStyle::Line::Thin:
        return LXW_BORDER_THIN;
    case CellStyle::Line::Bold:
        return LXW_BORDER_MEDIUM;
    }
    return LXW_BORDER_NONE;
}

} // namespace

WorkbookStyles::WorkbookStyles(lxw_workbook* workbook, const QString& fontFamily)
    : workbook_(workbook), fontName_(fontFamily.toUtf8()) {}

lxw_format* WorkbookStyles::format(const CellStyle& style) {
    const auto known = formats_.find(style);
    if (known != formats_.end())
        return known->second;
    lxw_format* format = workbook_add_format(workbook_);
    format_set_font_name(format, fontName_.constData());
    format_set_font_charset(format, ChineseCharacterSet);
    format_set_font_size(format, style.points);
    if (style.bold)
        format_set_bold(format);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    // Either one or the other: a spreadsheet does not shrink text that is set to wrap.
    if (style.shrink)
        format_set_shrink(format);
    else
        format_set_text_wrap(format);
    if (style.grey < 255) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        // The factor repeats the grey in the red, green and blue bytes: 200 is 0xC8 and becomes
        // 0xC8C8C8.
        format_set_bg_color(format, static_cast<lxw_color_t>(style.grey * 0x010101));
    }
    format_set_left(format, borderOf(style.left));
    format_set_right(format, borderOf(style.right));
    format_set_top(format, borderOf(style.top));
    format_set_bottom(format, borderOf(style.bottom));
    formats_.emplace(style, format);
    return format;
}

} // namespace tavrin
