/*
 * Turns a sprite or a plain colour into quads and triangles in canvas space. Populate first fits
 * the rectangle to the sprite's aspect if asked, then sets up helpers that map fractions from 0 to
 * 1 to canvas positions and to the sprite's area of the texture. Sliced images with a border are
 * drawn as up to nine quads and return early. What remains is drawn as a full quad, a cropped quad
 * or a radial fan.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {

FL_REGISTER(Image, Graphic);
void Image::Reflect(FieldBuilder<Image>& f) {
  f.Field("sprite", &Image::sprite_)
      // "type" names the component in a scene file, so the image's own type is "imageType".
      .Field("imageType", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}

void Image::Populate(UIGeometry& out, const Placement& pl) {
  const Color c = DrawColor();
  if (c.a <= 0.0f) return;
  Rect r = pl.rect;
  Sprite* sprite = sprite_.Get();
  if (preserveAspect && sprite && sprite->TextureRect().height > 0 && r.height > 0) {
    float aspect = sprite->TextureRect().width / sprite->TextureRect().height;
    // The longer side is cut and the result centred: a square sprite in a 200 x 100 rectangle gets
    // a width of 100 and moves right by 50.
    if (r.width / r.height > aspect) {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
  }
  // Without a sprite the white texture leaves just the vertex colour, which is how a plain
  // coloured box is drawn.
  const Texture* tex = sprite && sprite->GetTexture() ? sprite->GetTexture() : Texture2D::White();
  const Vector2 uv0 = sprite ? sprite->UvMin() : Vector2(0, 0), uv1 = sprite ? sprite->UvMax() : Vector2(1, 1);
  const Material* mat = GetMaterial();
  // Rectangle point (fractions fx, fy of the rectangle) to canvas space and texture space.
  auto at = [&](float fx, float fy) { return pl.ToCanvas({r.x + r.width * fx, r.y + r.height * fy}); };
  auto uvAt = [&](float fx, float fy) { return Vector2(uv0.x + (uv1.x - uv0.x) * fx, uv0.y + (uv1.y - uv0.y) * fy); };
  auto quad = [&](float x0, float y0, float x1, float y1) {
    Vector3 p[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
    Vector2 uv[4] = {uvAt(x0, y0), uvAt(x0, y1), uvAt(x1, y1), uvAt(x1, y0)};
    out.AddQuad(p, uv, c, tex, mat);
  };

  if (type == ImageType::Sliced && sprite) {
    const Vector4 b = sprite->Border();
    const Rect& tr = sprite->TextureRect();
    if (b != Vector4(0.0f) && tr.width > 0 && tr.height > 0) {
      const float scale = pixelsPerUnitMultiplier > 0.0f ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
      // Border sizes in canvas units, shrunk together when they do not fit.
      float left = b.x * scale, bottom = b.y * scale, right = b.z * scale, top = b.w * scale;
      // The sum is taken before either side changes, so both shrink by the same ratio: borders of
      // 30 and 30 in a width of 40 become 20 and 20.
      if (float w = left + right; w > r.width && w > 0) left *= r.width / w, right *= r.width / w;
      if (float h = bottom + top; h > r.height && h > 0) bottom *= r.height / h, top *= r.height / h;
      // Cut lines as fractions of the rectangle and of the sprite.
      const float fx[4] = {0, r.width > 0 ? left / r.width : 0, r.width > 0 ? 1 - right / r.width : 1, 1};
      const float fy[4] = {0, r.height > 0 ? bottom / r.height : 0, r.height > 0 ? 1 - top / r.height : 1, 1};
      // The texture cuts use the border in texels, without the scale, so pixelsPerUnitMultiplier
      // changes the border's size on the canvas but not which part of the sprite it shows.
      const float tx[4] = {0, b.x / tr.width, 1 - b.z / tr.width, 1};
      const float ty[4] = {0, b.y / tr.height, 1 - b.w / tr.height, 1};
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          // Cells without area are skipped, such as the column of a missing border or a centre
          // squeezed out by shrunken borders.
          if (fx[i + 1] <= fx[i] || fy[j + 1] <= fy[j]) continue;
          Vector3 p[4] = {at(fx[i], fy[j]), at(fx[i], fy[j + 1]), at(fx[i + 1], fy[j + 1]), at(fx[i + 1], fy[j])};
          Vector2 uv[4] = {uvAt(tx[i], ty[j]), uvAt(tx[i], ty[j + 1]), uvAt(tx[i + 1], ty[j + 1]),
                           uvAt(tx[i + 1], ty[j])};
          out.AddQuad(p, uv, c, tex, mat);
        }
      return;
    }
  }
  const float amount = Mathf::Clamp01(fillAmount);
  // Simple images and sliced ones without a usable border also end here, whatever their
  // fillAmount.
  if (type != ImageType::Filled || amount >= 1.0f) return quad(0, 0, 1, 1);
  if (amount <= 0.0f) return;
  switch (fillMethod) {
    // The fill crops the picture and does not squeeze it, since quad uses the same fractions for
    // positions and texture: an amount of 0.25 from the right covers 0.75 to 1 of both.
    case FillMethod::Horizontal:
      if (fillOrigin == 1)
        quad(1 - amount, 0, 1, 1);
      else
        quad(0, 0, amount, 1);
      return;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        quad(0, 1 - amount, 1, 1);
      else
        quad(0, 0, 1, amount);
      return;
    case FillMethod::Radial360: {
      // A fan from the centre; the rectangle's edges are straight, so the fan only
      // needs the sweep's ends and the corners it passes.
      static const float kStart[4] = {270, 0, 90, 180};  // degrees, counter-clockwise from +x
      // The clamp keeps the table lookup in range for origins outside 0 to 3.
      float start = kStart[std::clamp(fillOrigin, 0, 3)];
      float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);
      std::vector<float> angles{start};
      // Corner angles of the unit square seen from its centre (in fraction space).
      for (int k = 0; k < 4; ++k) {
        float corner = 45.0f + 90.0f * k;
        // This is the distance from the start to the corner in the direction of the fill, from 0
        // up to 360; adding 720 keeps the argument of fmod positive. Starting at 90 and going
        // clockwise, corner 45 is 45 away and corner 135 is 315 away, so a quarter fill passes
        // only the first.
        float d = std::fmod(((corner - start) * (fillClockwise ? -1.0f : 1.0f)) + 720.0f, 360.0f);
        if (d > 0 && d < std::fabs(sweep)) angles.push_back(start + d * (fillClockwise ? -1.0f : 1.0f));
      }
      angles.push_back(start + sweep);
      // Corners were collected in a fixed order, so they are sorted along the sweep. The first and
      // last entries are its ends and stay in place.
      std::sort(angles.begin() + 1, angles.end() - 1, [&](float a, float b) { return fillClockwise ? a > b : a < b; });
      auto edge = [&](float deg) {
        float a = deg * Mathf::Deg2Rad, dx = std::cos(a), dy = std::sin(a);
        // Dividing by the larger component pushes the point out to the unit square's edge: at 45
        // degrees t is about 0.707 and the point is (1, 1). That component is never near zero, as
        // dx and dy lie on the unit circle.
        float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        return Vector2(0.5f + dx * t, 0.5f + dy * t);
      };
      for (size_t k = 0; k + 1 < angles.size(); ++k) {
        Vector2 a = edge(angles[k]), b = edge(angles[k + 1]);
        Vector3 p[3] = {at(0.5f, 0.5f), at(a.x, a.y), at(b.x, b.y)};
        Vector2 uv[3] = {uvAt(0.5f, 0.5f), uvAt(a.x, a.y), uvAt(b.x, b.y)};
        out.AddTriangle(p, uv, c, tex, mat);
      }
      return;
    }
  }
}

}  // namespace engine
