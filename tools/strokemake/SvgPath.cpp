/*
 * Flattens SVG path data into polylines and pulls path data out of SVG text. SvgPathData finds
 * each path element's d attribute by string search. ParseSvgPath walks the data with PathScanner,
 * which yields command letters and numbers. The parser tracks the current point, the subpath start
 * and the last cubic control point. It appends one point per move, line or close and sixteen per
 * cubic curve. The scanner holds a reference to the text, so the text must outlive it.
 */
#include "tools/strokemake/SvgPath.h"

#include <cctype>
#include <cstdlib>

namespace strokemake {

namespace {

// Each cubic adds this many points, leaving out the curve's start, so "M10,20c..." gives 1 + 16 =
// 17 points.
constexpr int kCurveSegments = 16;

class PathScanner {
 public:
  explicit PathScanner(const std::string& text) : text_(text) {}

  void SkipSeparators() {
    while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
      ++pos_;
  }
  bool AtEnd() {
    SkipSeparators();
    return pos_ >= text_.size();
  }
  // e and E are never commands, because they appear only as number exponents; a stray one then
  // fails as a missing number.
  bool AtCommand() {
    SkipSeparators();
    return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != 'e' && text_[pos_] != 'E';
  }
  char TakeCommand() { return text_[pos_++]; }
  // SVG numbers may run together: "1.5.5" is 1.5 and .5, "3-2" is 3 and -2.
  bool Number(double& value) {
    SkipSeparators();
    const size_t start = pos_;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) ++pos_;
    bool digits = false, dot = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++pos_;
    }
    // A sign or a dot with no digit is not a number; the position is restored so nothing counts as
    // consumed.
    if (!digits) {
      pos_ = start;
      return false;
    }
    // The exponent is taken only when digits follow it, with an optional sign: "2E0" reads as 2,
    // while a bare "e" stays in the text.
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
      size_t e = pos_ + 1;
      if (e < text_.size() && (text_[e] == '-' || text_[e] == '+')) ++e;
      if (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) {
        while (e < text_.size() && std::isdigit(static_cast<unsigned char>(text_[e]))) ++e;
        pos_ = e;
      }
    }
    // strtod parses exactly the span scanned, so numbers that run together are split where the
    // scan stopped.
    value = std::strtod(text_.substr(start, pos_ - start).c_str(), nullptr);
    return true;
  }
  size_t Position() const { return pos_; }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

void AddCubic(Polyline& line, Point p0, Point c1, Point c2, Point p3) {
  for (int i = 1; i <= kCurveSegments; ++i) {
    // Bernstein form of the cubic at t = i/16. t = 0 is skipped because the current point is
    // already in the line.
    const double t = static_cast<double>(i) / kCurveSegments, u = 1 - t;
    line.push_back({u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p3.x,
                    u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p3.y});
  }
}

}  // namespace

bool ParseSvgPath(const std::string& data, Polyline& line, std::string& error) {
  line.clear();
  PathScanner scan(data);
  Point current, start, lastControl;
  bool lastWasCubic = false;
  char command = 0;
  auto fail = [&](const std::string& why) {
    error = why + " at offset " + std::to_string(scan.Position());
    return false;
  };
  // A letter sets the command. Without one, the previous command repeats with the next numbers.
  while (!scan.AtEnd()) {
    if (scan.AtCommand()) {
      command = scan.TakeCommand();
    } else if (command == 0) {
      return fail("numbers without a command");
    }
    const bool relative = std::islower(static_cast<unsigned char>(command));
    // Relative coordinates, control points included, are all offsets from the current point at the
    // start of this segment.
    const Point base = relative ? current : Point{};
    double n[6];
    auto numbers = [&](int count) {
      for (int i = 0; i < count; ++i) {
        if (!scan.Number(n[i])) return false;
      }
      return true;
    };
    switch (command) {
      case 'M':
      case 'm':
        if (!numbers(2)) return fail("M needs two numbers");
        current = start = {base.x + n[0], base.y + n[1]};
        line.push_back(current);
        // For example, "m1,1 2,0 0,2" gives (1,1), (3,1) and (3,3).
        command = relative ? 'l' : 'L';  // further pairs draw lines
        lastWasCubic = false;
        break;
      case 'L':
      case 'l':
        if (!numbers(2)) return fail("L needs two numbers");
        current = {base.x + n[0], base.y + n[1]};
        line.push_back(current);
        lastWasCubic = false;
        break;
      case 'H':
      case 'h':
        if (!numbers(1)) return fail("H needs a number");
        current.x = base.x + n[0];
        line.push_back(current);
        lastWasCubic = false;
        break;
      case 'V':
      case 'v':
        if (!numbers(1)) return fail("V needs a number");
        current.y = base.y + n[0];
        line.push_back(current);
        lastWasCubic = false;
        break;
      case 'C':
      case 'c': {
        if (!numbers(6)) return fail("C needs six numbers");
        const Point c1{base.x + n[0], base.y + n[1]}, c2{base.x + n[2], base.y + n[3]},
            end{base.x + n[4], base.y + n[5]};
        AddCubic(line, current, c1, c2, end);
        lastControl = c2;
        current = end;
        lastWasCubic = true;
        break;
      }
      case 'S':
      case 's': {
        // After C0,10,10,10,10,0 the current point is (10,0) and the last control point is
        // (10,10), so the first control point becomes (10,-10). After anything but a cubic, the
        // first control point is the current point itself.
        if (!numbers(4)) return fail("S needs four numbers");
        // The first control point mirrors the previous curve's second one.
        const Point c1 = lastWasCubic ? Point{2 * current.x - lastControl.x, 2 * current.y - lastControl.y}
                                      : current;
        const Point c2{base.x + n[0], base.y + n[1]}, end{base.x + n[2], base.y + n[3]};
        AddCubic(line, current, c1, c2, end);
        lastControl = c2;
        current = end;
        lastWasCubic = true;
        break;
      }
      case 'Z':
      case 'z':
        current = start;
        line.push_back(current);
        // Clearing the command makes numbers after Z fail instead of repeating Z, so "M1,2 Z 3,4"
        // is refused.
        command = 0;
        lastWasCubic = false;
        break;
      default:
        return fail(std::string("unknown path command '") + command + "'");
    }
  }
  // Data with no commands at all, such as "", gives no points and fails here.
  if (line.empty()) return fail("empty path");
  return true;
}

std::vector<std::string> SvgPathData(const std::string& svg) {
  std::vector<std::string> paths;
  size_t pos = 0;
  while ((pos = svg.find("<path", pos)) != std::string::npos) {
    const size_t end = svg.find('>', pos);
    if (end == std::string::npos) break;
    // The element runs from "<path" up to, but not including, the next '>', and the search resumes
    // at that '>'.
    const std::string element = svg.substr(pos, end - pos);
    pos = end;
    // " d=" so that "id=" does not match.
    size_t d = element.find(" d=\"");
    // A d attribute preceded by a tab is accepted as well.
    if (d == std::string::npos) d = element.find("\td=\"");
    // Elements without a d attribute, or whose value has no closing quote, are skipped.
    if (d == std::string::npos) continue;
    const size_t open = d + 4;
    const size_t close = element.find('"', open);
    if (close == std::string::npos) continue;
    paths.push_back(element.substr(open, close - open));
  }
  return paths;
}

}  // namespace strokemake
