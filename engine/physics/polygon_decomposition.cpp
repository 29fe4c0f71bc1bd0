/*
 * Turns an outline into convex pieces in stages: clean the points, make them counter-clockwise,
 * reject crossings, cut triangles off, then merge triangles back into larger convex pieces. The
 * stages after the reversal rely on counter-clockwise order, since they read a positive turn as a
 * convex corner. While cutting and merging, pieces hold indices into the cleaned points, so shared
 * edges are found by comparing integers, not coordinates. An outline that is already convex and
 * small enough skips the cutting.
 */
#include "engine/physics/polygon_decomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float DuplicateDistance = 1e-5F;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Left turn at b, with a tolerance relative to the edge lengths so that near-straight corners
// count as straight whatever the polygon's size.
float Turn(Vector2 a, Vector2 b, Vector2 c) { return Cross(b - a, c - b); }
bool IsStraight(Vector2 a, Vector2 b, Vector2 c) {
  // The cross product is the product of both lengths and the sine of the angle, so this bounds the
  // sine by 1e-6. A corner that doubles straight back has sine 0 too and also counts as straight.
  return std::fabs(Turn(a, b, c)) <= 1e-6F * (b - a).Magnitude() * (c - b).Magnitude();
}

std::vector<Vector2> Clean(const std::vector<Vector2>& outline) {
  std::vector<Vector2> points;
  // Each point is compared with the last one kept, not with its predecessor in the input, so a run
  // of tiny steps still yields a point once it has moved far enough.
  for (Vector2 p : outline)
    if (points.empty() || Vector2::Distance(points.back(), p) > DuplicateDistance) points.push_back(p);
  while (points.size() > 1 && Vector2::Distance(points.front(), points.back()) <= DuplicateDistance) points.pop_back();
  // Dropping one straight corner can make its neighbour straight, so repeat until none is left.
  bool removed = true;
  while (removed && points.size() >= 3) {
    removed = false;
    // After an erase, the next point slides into slot i and this pass steps over it; the removed
    // flag brings another pass that tests it.
    for (size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
      size_t n = points.size();
      if (IsStraight(points[(i + n - 1) % n], points[i], points[(i + 1) % n])) {
        points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
  }
  return points;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  // d1 and d2 tell on which side of a-b the points c and d lie, d3 and d4 the same for a and b
  // against c-d. For (0,0)-(2,2) and (0,2)-(2,0) they are 4, -4, -4 and 4: opposite signs in both
  // pairs, so the segments cross.
  float d1 = Cross(b - a, c - a);
  float d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c);
  float d4 = Cross(d - c, b - c);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  // Touching counts as crossing: an outline that meets itself is not simple either.
  auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  // A zero means the point is in line with the segment; the box test then decides whether it lies
  // within its ends.
  return (d1 == 0 && onSegment(a, b, c)) || (d2 == 0 && onSegment(a, b, d)) || (d3 == 0 && onSegment(c, d, a)) ||
         (d4 == 0 && onSegment(c, d, b));
}

bool CrossesItself(const std::vector<Vector2>& points) {
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
      if (SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) return true;
    }
  return false;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  // Points on the border count as inside. The triangle must be counter-clockwise, or inner points
  // would fail the test.
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

using Piece = std::vector<size_t>;

// Cuts off one convex corner at a time whose triangle holds no other remaining corner. Each cut
// shortens the ring by one, so n corners end as n - 2 triangles.
std::vector<Piece> EarClip(const std::vector<Vector2>& points) {
  std::vector<size_t> ring(points.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
  std::vector<Piece> triangles;
  while (ring.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      size_t n = ring.size();
      size_t ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
      if (Turn(points[ia], points[ib], points[ic]) <= 0) continue;
      bool empty = true;
      for (size_t k : ring)
        if (k != ia && k != ib && k != ic && InTriangle(points[k], points[ia], points[ib], points[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // When no corner can be cut the result is empty, which leaves Merge nothing to do and makes
    // DecomposeConvex return empty as well.
    if (!clipped) return {};
  }
  triangles.push_back(ring);
  return triangles;
}

// Joins two pieces that share the edge u-v (u->v in a, v->u in b), keeping counter-clockwise order.
Piece Join(const Piece& a, const Piece& b, size_t u, size_t v) {
  auto rotated = [](const Piece& p, size_t first) {
    auto at = std::find(p.begin(), p.end(), first);
    Piece r(at, p.end());
    r.insert(r.end(), p.begin(), at);
    return r;
  };
  // For a = {0,1,2} and b = {0,2,3} the shared edge has u = 2 and v = 0. The rotations give
  // {0,1,2} and {2,3,0}; adding b without its two ends makes {0,1,2,3}.
  Piece joined = rotated(a, v);  // v ... u
  Piece other = rotated(b, u);   // u ... v
  joined.insert(joined.end(), other.begin() + 1, other.end() - 1);
  return joined;
}

bool SharedEdge(const Piece& a, const Piece& b, size_t& u, size_t& v) {
  for (size_t i = 0; i < a.size(); ++i) {
    size_t p = a[i], q = a[(i + 1) % a.size()];
    // Neighbours with the same winding run along their common edge in opposite directions, so b is
    // searched for q followed by p.
    for (size_t j = 0; j < b.size(); ++j)
      if (b[j] == q && b[(j + 1) % b.size()] == p) {
        u = p;
        v = q;
        return true;
      }
  }
  return false;
}

std::vector<Vector2> ToPoints(const Piece& piece, const std::vector<Vector2>& points) {
  std::vector<Vector2> out;
  out.reserve(piece.size());
  for (size_t i : piece) out.push_back(points[i]);
  return out;
}

// Greedy merging of neighbouring pieces while the result stays convex and small enough.
void Merge(std::vector<Piece>& pieces, const std::vector<Vector2>& points, size_t maxVertices) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < pieces.size() && !merged; ++i)
      for (size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        size_t u = 0, v = 0;
        // The two shared corners are counted in both pieces, hence the minus 2: two triangles join
        // into four corners.
        if (pieces[i].size() + pieces[j].size() - 2 > maxVertices || !SharedEdge(pieces[i], pieces[j], u, v)) continue;
        Piece joined = Join(pieces[i], pieces[j], u, v);
        if (!IsConvex(ToPoints(joined, points))) continue;
        pieces[i] = std::move(joined);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        // Ends both inner loops and starts the search over, because the erase shifted the indices
        // and the larger piece may now fit with pieces already passed.
        merged = true;
      }
  }
}

}  // namespace

float SignedArea2(const std::vector<Vector2>& outline) {
  float area = 0.0F;
  // The unit square from (0,0) counter-clockwise adds 0 + 1 + 1 + 0 = 2, twice its area.
  for (size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return area;
}

// Looks at turns only, so an outline that winds round more than once can pass; DecomposeConvex
// therefore checks for crossings first.
bool IsConvex(const std::vector<Vector2>& outline) {
  size_t n = outline.size();
  if (n < 3) return false;
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = outline[i], b = outline[(i + 1) % n], c = outline[(i + 2) % n];
    if (Turn(a, b, c) < 0 && !IsStraight(a, b, c)) return false;
  }
  return true;
}

std::vector<std::vector<Vector2>> DecomposeConvex(const std::vector<Vector2>& outline, size_t maxVertices) {
  if (maxVertices < 3) return {};
  std::vector<Vector2> points = Clean(outline);
  if (points.size() < 3) return {};
  float area = SignedArea2(points);
  if (std::fabs(area) <= 1e-9F) return {};
  if (area < 0) std::reverse(points.begin(), points.end());
  if (CrossesItself(points)) return {};
  if (points.size() <= maxVertices && IsConvex(points)) return {points};
  std::vector<Piece> pieces = EarClip(points);
  Merge(pieces, points, maxVertices);
  std::vector<std::vector<Vector2>> result;
  result.reserve(pieces.size());
  for (const Piece& piece : pieces) result.push_back(ToPoints(piece, points));
  return result;
}

}  // namespace engine
