#pragma once
#include <iosfwd>
#include <string>

namespace lumen {

/// Loads and checks the content folder `dir`. On problems writes one "<file>: <field>: <problem>"
/// line each to `err` and returns 1; otherwise writes a one-paragraph summary to `out` and
/// returns 0. Template paths must name templates the game registers.
int ValidateContent(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace lumen
