// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/list_filter.h"

#include "model/search_fold.h"

namespace virelo {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string AsciiLower(std::string_view s) {
  std::string lower(s);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// The column a name stands for, without regard to letter case, or -1.
int ColumnNamed(ListKind list, std::string_view name) {
  const std::string wanted = AsciiLower(name);
  const auto& names = ColumnNames(list);
  for (size_t i = 0; i < names.size(); ++i) {
    if (AsciiLower(names[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

std::string NotAColumnMessage(ListKind list, std::string_view name) {
  std::string names;
  for (const std::string& column : ColumnNames(list)) names += (names.empty() ? "" : ", ") + column;
  return "\"" + std::string(name) + "\" is not a column of this list. The columns are " + names + ".";
}

// Reads one word of the filter text from `i`: its parts in double quotes may hold spaces.
// Returns false when a quote is left open.
bool ReadWord(std::string_view text, size_t& i, std::string& word) {
  bool quoted = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsSpace(c) && !quoted) {
      break;
    } else {
      word.push_back(c);
    }
  }
  return !quoted;
}

// The length of a "column:" prefix at the start of `token` (up to the colon, without it),
// or 0 when the token has none: the name runs to the first colon, starts with a letter and
// holds no quote.
size_t KeyLength(std::string_view token) {
  if (token.empty() || !IsAsciiLetter(token[0])) return 0;
  for (size_t k = 0; k < token.size(); ++k) {
    if (token[k] == ':') return k;
    if (token[k] == '"' || IsSpace(token[k])) return 0;
  }
  return 0;
}

// Reads the condition "key:value"; an empty value (still being typed) gives none.
bool KeyedTerm(ListKind list, std::string_view key, const std::string& value, FilterTerm& term, std::string& error) {
  const std::string lowerKey = AsciiLower(key);
  if (lowerKey == "status") {
    const std::string v = AsciiLower(value);
    if (v.empty()) return false;
    if (v != "ok" && v != "error") {
      error = "status: takes ok or error, not \"" + value + "\".";
      return false;
    }
    term.kind = v == "ok" ? FilterTerm::Kind::statusOk : FilterTerm::Kind::statusError;
    return true;
  }
  if (lowerKey == "missing") {
    if (value.empty()) return false;
    term.kind = FilterTerm::Kind::missing;
    term.column = ColumnNamed(list, value);
    if (term.column < 0) error = NotAColumnMessage(list, value);
    return term.column >= 0;
  }
  term.column = ColumnNamed(list, key);
  if (term.column < 0) {
    error = NotAColumnMessage(list, key);
    return false;
  }
  term.folded = SearchFolded(value);
  return !term.folded.empty();
}

}  // namespace

ListFilter ParseListFilter(std::string_view text, ListKind list) {
  ListFilter filter;
  size_t i = 0;
  while (i < text.size()) {
    if (IsSpace(text[i])) {
      ++i;
      continue;
    }
    FilterTerm term;
    if (text[i] == '-') {
      term.exclude = true;
      ++i;
    }
    const size_t key = KeyLength(text.substr(i));
    const std::string_view keyName = text.substr(i, key);
    if (key > 0) i += key + 1;
    std::string value;
    if (!ReadWord(text, i, value)) {
      filter.error = "A quotation mark is not closed: put a second \" after the quoted words.";
      break;
    }
    bool adds = false;
    if (key > 0) {
      adds = KeyedTerm(list, keyName, value, term, filter.error);
      if (!filter.error.empty()) break;
    } else {
      term.folded = SearchFolded(value);
      adds = !term.folded.empty();
    }
    if (adds) filter.terms.push_back(std::move(term));
  }
  if (filter.malformed()) filter.terms.clear();
  return filter;
}

}  // namespace virelo
