/*
 * Finds where a paragraph may wrap, using ICU's line break rules tailored to a writing system.
 * LineBreakOpportunities converts the text to UTF-16, walks the ICU boundaries and maps them back
 * to character indexes. CannotStartLine is separate: it looks at one character's line break class
 * and uses neither the iterators nor the locale.
 */
#include "engine/text/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <array>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

const char* LocaleOf(WritingSystem han) {
    switch (han) {
        case WritingSystem::japanese: return "ja@lb=strict";
        case WritingSystem::korean: return "ko";
        case WritingSystem::chinese: return "zh@lb=strict";
        default: return "en";
    }
}

// Iterators are costly to build, so each tailoring is built once per thread and reused.
icu::BreakIterator* IteratorFor(WritingSystem han) {
    thread_local std::array<std::unique_ptr<icu::BreakIterator>, 5> iterators;
    // The enum value is the index, so the array needs a slot for each writing system; at() throws
    // if one is added without room for it.
    auto& slot = iterators.at(static_cast<size_t>(han));
    if (slot) return slot.get();
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::BreakIterator::createLineInstance(icu::Locale(LocaleOf(han)), status));
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "text: no line break rules for %s (%s)\n", LocaleOf(han), u_errorName(status));
        // The slot stays null, so the next call on this thread tries again.
        slot.reset();
    }
    return slot.get();
}

}  // namespace

std::vector<bool> LineBreakOpportunities(std::u32string_view paragraph, WritingSystem han) {
    std::vector<bool> breakBefore(paragraph.size(), false);
    if (paragraph.size() < 2) return breakBefore;
    // ICU counts in UTF-16 units: keep where each of them starts in the paragraph's characters.
    icu::UnicodeString utf16;
    // For "a", an emoji outside the 16-bit range and "b", this becomes 0, 1, 1, 2, then 3 for the
    // end. ICU's boundary at unit 3 thus maps to character 2.
    std::vector<size_t> charAt;
    charAt.reserve(paragraph.size() + 1);
    for (size_t i = 0; i < paragraph.size(); ++i) {
        utf16.append(static_cast<UChar32>(paragraph[i]));
        while (charAt.size() < static_cast<size_t>(utf16.length())) charAt.push_back(i);
    }
    charAt.push_back(paragraph.size());
    icu::BreakIterator* it = IteratorFor(han);
    if (!it) {
        // Without the rules, spaces still break.
        for (size_t i = 1; i < paragraph.size(); ++i) breakBefore[i] = paragraph[i - 1] == U' ';
        return breakBefore;
    }
    // The iterator outlives this call but the string does not, so each call must set its text
    // before moving the iterator.
    it->setText(utf16);
    for (int32_t at = it->next(); at != icu::BreakIterator::DONE; at = it->next()) {
        size_t i = charAt.at(static_cast<size_t>(at));
        // ICU also reports the end of the text, which has no character after it to mark. Forced
        // breaks, as after a newline, are marked just like optional ones.
        if (i > 0 && i < paragraph.size()) breakBefore[i] = true;
    }
    return breakBefore;
}

bool CannotStartLine(char32_t c) {
    switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_LINE_BREAK)) {
        case U_LB_NONSTARTER:
        case U_LB_CONDITIONAL_JAPANESE_STARTER:
        case U_LB_CLOSE_PUNCTUATION:
        case U_LB_CLOSE_PARENTHESIS:
        case U_LB_EXCLAMATION:
        case U_LB_INFIX_NUMERIC:
        case U_LB_COMBINING_MARK:
        case U_LB_ZWJ: return true;
        default: return false;
    }
}

}  // namespace engine
