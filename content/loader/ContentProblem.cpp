#include "content/loader/ContentProblem.h"

namespace lumen {

std::string Excerpt(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t cut = limit;
    // Back off to the start of a UTF-8 sequence, so the excerpt stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string ContentProblem::ToString() const {
    // The parts are cut too: a field is a member name from the file, and a problem may quote
    // the parser's last token, either of which can be as long as the file.
    return file + ": " + Excerpt(field, kFieldLimit) + ": " + Excerpt(problem, kProblemLimit);
}

}  // namespace lumen
