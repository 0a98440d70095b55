// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/markup.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace paw::window {

// The lead byte sets how many continuation bytes follow and which of its own bits count. The bytes
// E3 81 82 give 3, then 0xC1, then 0x3042. `i` must be inside `text` on entry. It moves by at
// least one byte, so callers' loops end even on bad input.
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
  ++i;
  // Stops at the first byte that is not a continuation, leaving it to be read as the start of the
  // next character.
  while (extra-- > 0 && i < text.size() && (byte(i) & 0xC0) == 0x80)
    cp = (cp << 6) | (byte(i++) & 0x3Fu);
  return cp;
}

namespace {

// Names and six-digit values carry no alpha and take `baseAlpha`; eight-digit values bring their
// own. "#ff8000" gives 1, 128/255 and 0.
std::optional<Color> ParseColor(std::string_view v, float baseAlpha) {
  static const std::pair<std::string_view, Color> kNamed[] = {
      {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
      {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
      {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.65f, 0, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const auto& [name, color] : kNamed) {
    if (v == name) return Color(Vec3(color), baseAlpha);
  }
  if (v.size() != 7 && v.size() != 9) return std::nullopt;
  if (v[0] != '#') return std::nullopt;
  uint32_t bits = 0;
  const auto [end, ec] = std::from_chars(v.data() + 1, v.data() + v.size(), bits, 16);
  // from_chars stops at the first character that is not a hex digit, so the end must be checked
  // too, or "#12345z" would pass as a shorter number.
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  const auto channel = [&](int shift) {
    return static_cast<float>((bits >> shift) & 0xFF) / 255.0f;
  };
  if (v.size() == 7) return Color(channel(16), channel(8), channel(0), baseAlpha);
  return Color(channel(24), channel(16), channel(8), channel(0));
}

// A positive decimal, "45" or "12.5", optionally in "px". Read by hand: not every C++ library
// parses floats with from_chars, and no exponent, sign or "inf" belongs in a size.
std::optional<float> ParseSize(std::string_view v) {
  if (v.ends_with("px")) v.remove_suffix(2);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t point = v.find('.');
  const std::string_view whole = v.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : v.substr(point + 1);
  // Needs one to six whole digits and, after a point, at least one more: ".5" and "45." are both
  // refused.
  if (whole.empty() || whole.size() > 6 || !std::all_of(whole.begin(), whole.end(), isDigit) ||
      (point != std::string_view::npos && fraction.empty()) ||
      !std::all_of(fraction.begin(), fraction.end(), isDigit))
    return std::nullopt;
  double size = 0;
  for (const char c : whole) size = size * 10 + (c - '0');
  double scale = 1;
  // `scale` shrinks before each use: "12.5" is 12, then 5 * 0.1 is added.
  for (const char c : fraction) size += (c - '0') * (scale /= 10);
  if (size <= 0) return std::nullopt;
  return static_cast<float>(size);
}

// Atomise tests this before BreaksAnywhere, whose first range also holds 0x3000.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Scripts written without spaces, which may break between any two characters.
bool BreaksAnywhere(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Characters that never start a line (closing marks, small kana, the long vowel mark).
bool NeverStartsLine(uint32_t cp) {
  // This matters only straight after a word. After a space or a newline there is no word to join,
  // so such a mark begins an atom of its own.
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー）」』】〕〉》〙〗…‥ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々゛゜"
      U"),.!?:;]}%'\"～";
  return kClosing.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// Characters that never end a line (opening brackets).
bool NeverEndsLine(uint32_t cp) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《〘〖([{";
  return kOpening.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// The part of an atom that comes from one span. A word whose colour changes halfway is still one
// atom, with two pieces.
struct Piece {
  size_t span;
  std::string text;
};

// An unbreakable unit: a word, one character of Japanese, spaces, or a line break.
struct Atom {
  enum Kind { Word, Space, Break } kind = Word;
  std::vector<Piece> pieces;
  bool open = false;      // a word that later characters may still join
  bool glueNext = false;  // ends in an opening bracket: the next atom stays on this line

  void Add(size_t span, std::string_view utf8) {
    if (pieces.empty() || pieces.back().span != span) pieces.push_back({span, ""});
    pieces.back().text += utf8;
  }
};

// Walks the characters of every span in turn without closing a word at a span's end, so markup
// inside a word gives no place to break.
std::vector<Atom> Atomise(const std::vector<TextSpan>& spans) {
  std::vector<Atom> atoms;
  // The last atom if it is of this kind, else null. The pointer must not be used after a
  // push_back, which may move the atoms.
  const auto current = [&](Atom::Kind kind) -> Atom* {
    if (atoms.empty() || atoms.back().kind != kind) return nullptr;
    return &atoms.back();
  };
  for (size_t s = 0; s < spans.size(); ++s) {
    const std::string_view text = spans[s].text;
    for (size_t i = 0; i < text.size();) {
      const size_t start = i;
      const uint32_t cp = NextCodePoint(text, i);
      const std::string_view utf8 = text.substr(start, i - start);
      Atom* word = current(Atom::Word);
      if (cp == '\n') {
        // The empty piece only records the newline's span, from which Place takes the size of the
        // line it ends.
        atoms.push_back({Atom::Break, {{s, ""}}});
      } else if (IsSpace(cp)) {
        if (Atom* space = current(Atom::Space)) {
          space->Add(s, utf8);
        } else {
          atoms.push_back({Atom::Space, {}});
          atoms.back().Add(s, utf8);
        }
      } else if (word &&
                 (NeverStartsLine(cp) || word->glueNext || (word->open && !BreaksAnywhere(cp)))) {
        word->Add(s, utf8);
        // Once a character that breaks anywhere has joined, the word stays closed: in "abc、d" the
        // mark joins "abc" and "d" starts a new atom.
        word->open = word->open && !BreaksAnywhere(cp);
        word->glueNext = NeverEndsLine(cp);
      } else {
        atoms.push_back({Atom::Word, {}});
        atoms.back().Add(s, utf8);
        atoms.back().open = !BreaksAnywhere(cp);
        atoms.back().glueNext = NeverEndsLine(cp);
      }
    }
  }
  return atoms;
}

// The atom cut into one atom per character, for a word longer than a line.
std::vector<Atom> SplitCharacters(const Atom& atom) {
  // Each character keeps its span, so it is still measured and drawn at its own size. The rules
  // for opening and closing marks no longer hold between the parts.
  std::vector<Atom> out;
  for (const Piece& p : atom.pieces) {
    for (size_t i = 0; i < p.text.size();) {
      const size_t start = i;
      NextCodePoint(p.text, i);
      out.push_back({Atom::Word, {{p.span, p.text.substr(start, i - start)}}});
    }
  }
  return out;
}

class Builder {
 public:
  Builder(const std::vector<TextSpan>& spans, float maxWidth, const TextMetrics& metrics)
      : spans_(spans), maxWidth_(maxWidth), metrics_(metrics) {}

  void Place(const Atom& atom) {
    lastWasBreak_ = atom.kind == Atom::Break;
    switch (atom.kind) {
      case Atom::Break:
        // An otherwise empty line gets its height from the newline's own text size.
        lineSize_ = std::max(lineSize_, spans_[atom.pieces.front().span].size);
        EndLine();
        wrapped_ = false;
        return;
      case Atom::Space:
        // Spaces carried over a wrap are dropped; spaces that start the text are kept.
        if (wrapped_ && line_.empty()) return;
        // Spaces wait here until a word follows them, so that a wrap can still drop them; those at
        // the very end of the text add no width.
        pending_.push_back(&atom);
        pendingWidth_ += Width(atom);
        return;
      case Atom::Word:
        break;
    }
    const float w = Width(atom);
    const bool limited = maxWidth_ > 0;
    // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110: the line ends at
    // 60, the space goes and the word starts the next line.
    if (limited && !line_.empty() && lineWidth_ + pendingWidth_ + w > maxWidth_) {
      pending_.clear();
      pendingWidth_ = 0;
      EndLine();
      wrapped_ = true;
    }
    if (limited && line_.empty() && pending_.empty() && w > maxWidth_) {
      const std::vector<Atom> chars = SplitCharacters(atom);
      // A single character wider than the limit cannot be cut further and is placed below all the
      // same.
      if (chars.size() > 1) {
        for (const Atom& c : chars) PlaceOwned(c);
        return;
      }
    }
    for (const Atom* space : pending_) line_.push_back(*space);
    lineWidth_ += pendingWidth_ + w;
    pending_.clear();
    pendingWidth_ = 0;
    line_.push_back(atom);
  }

  TextBlock Finish() {
    // Empty text still gives one line, and a newline at the end opens an empty last one: "a\n"
    // makes two. The block is moved out, so call this once, after the last Place.
    if (!line_.empty() || block_.lines.empty() || lastWasBreak_) EndLine();
    for (const LaidLine& l : block_.lines) block_.width = std::max(block_.width, l.width);
    return std::move(block_);
  }

 private:
  // A one-character atom of a long word: it goes on the current line if it fits.
  void PlaceOwned(const Atom& c) {
    // Copies the atom, as the caller's list of characters is gone once Place returns. No spaces
    // are waiting at this point, since Place splits a word only then.
    const float w = Width(c);
    if (!line_.empty() && lineWidth_ + w > maxWidth_) {
      EndLine();
      wrapped_ = true;
    }
    lineWidth_ += w;
    line_.push_back(c);
  }

  float Width(const Atom& atom) const {
    float w = 0;
    for (const Piece& p : atom.pieces) w += metrics_.Width(p.text, spans_[p.span].size);
    return w;
  }

  // Turns the atoms of the current line into runs, stacks the line under the earlier ones and
  // resets the line's state.
  void EndLine() {
    LaidLine line;
    line.size = lineSize_;
    for (const Atom& a : line_) {
      for (const Piece& p : a.pieces) {
        // Neighbouring pieces of one span merge, so words and the spaces between them become a
        // single run.
        if (line.runs.empty() || line.runs.back().span != p.span)
          line.runs.push_back({p.span, "", 0, 0});
        line.runs.back().text += p.text;
        line.size = std::max(line.size, spans_[p.span].size);
      }
    }
    if (line.size <= 0) line.size = spans_.empty() ? 0 : spans_.front().size;
    float x = 0;
    for (LaidRun& run : line.runs) {
      run.x = x;
      // The merged run is measured as one string, so the line's final width comes from whole runs
      // and not from the sum kept while wrapping.
      run.width = metrics_.Width(run.text, spans_[run.span].size);
      x += run.width;
    }
    line.width = x;
    line.height = metrics_.LineHeight(line.size);
    // Lines of height 48 and 24 get tops 0 and 48, and the block's height ends at 72.
    line.top = block_.height;
    block_.height += line.height;
    block_.lines.push_back(std::move(line));
    line_.clear();
    lineWidth_ = 0;
    lineSize_ = 0;
  }

  const std::vector<TextSpan>& spans_;
  float maxWidth_;
  const TextMetrics& metrics_;
  TextBlock block_;
  std::vector<Atom> line_;
  float lineWidth_ = 0;
  float lineSize_ = 0;
  // Points into the caller's atoms, which must outlive the placing of the next word.
  std::vector<const Atom*> pending_;
  float pendingWidth_ = 0;
  bool wrapped_ = false;
  bool lastWasBreak_ = false;
};

}  // namespace

std::vector<TextSpan> ParseMarkup(std::string_view text, float size, Color color) {
  std::vector<TextSpan> spans;
  // The caller's values sit at the bottom of both stacks and are never popped, so back() is valid
  // throughout. Size and colour nest independently of each other.
  std::vector<float> sizes{size};
  std::vector<Color> colors{color};
  const auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Text on both sides of a tag that changes nothing joins up again: "a<b>b</b>c" is one span,
    // "abc".
    if (!spans.empty() && spans.back().size == sizes.back() &&
        spans.back().color == colors.back()) {
      spans.back().text += piece;
    } else {
      spans.push_back({std::string(piece), sizes.back(), colors.back()});
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    const size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, open - i));
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) {
      emit(text.substr(open));
      break;
    }
    const std::string_view tag = text.substr(open + 1, close - open - 1);
    bool known = true;
    if (tag.starts_with("color=")) {
      std::string_view value = tag.substr(6);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
      // A colour without its own alpha keeps that of the enclosing colour.
      if (const auto c = ParseColor(value, colors.back().w)) {
        colors.push_back(*c);
      } else {
        known = false;
      }
    } else if (tag.starts_with("size=")) {
      if (const auto s = ParseSize(tag.substr(5))) {
        sizes.push_back(*s);
      } else {
        known = false;
      }
    } else if (tag == "/color") {
      // A closing tag with nothing to close is dropped from the text without effect.
      if (colors.size() > 1) colors.pop_back();
    } else if (tag == "/size") {
      if (sizes.size() > 1) sizes.pop_back();
    } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
      known = false;
    }
    if (known) {
      i = close + 1;
    } else {
      // Not a tag: the '<' is text, and reading goes on just after it.
      emit(text.substr(open, 1));
      // Resuming here and not after the '>' lets a real tag further on be found: "1 <2 <b>3" first
      // reads "2 <b" as a tag, then keeps the '<' and still recognises <b>, giving "1 <2 3".
      i = open + 1;
    }
  }
  return spans;
}

// Cuts the spans into atoms, places them in order, then closes the last line. The builder refers
// to `spans` and `metrics` without copying them, and the list of atoms lives until the loop ends,
// as its waiting spaces require.
TextBlock LayOutText(const std::vector<TextSpan>& spans, float maxWidth,
                     const TextMetrics& metrics) {
  Builder builder(spans, maxWidth, metrics);
  for (const Atom& atom : Atomise(spans)) builder.Place(atom);
  return builder.Finish();
}

// Any other name centres. A line of 60 in a box of 100 starts at 40 for "right" and at 20 when
// centred; a line wider than the box gives a negative start in both cases.
float AlignedX(std::string_view align, float lineWidth, float boxWidth) {
  if (align == "left") return 0;
  if (align == "right") return boxWidth - lineWidth;
  return (boxWidth - lineWidth) * 0.5f;
}

}  // namespace paw::window
