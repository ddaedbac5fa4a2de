#include "frontend/common/sharp_scale.h"

#include <algorithm>
#include <unordered_set>

namespace vorn2 {

namespace {

using Span = SharpScaler::Span;

// A target pixel of which one source pixel covers more than this share takes
// that pixel's colour alone.
constexpr double BLEND_BELOW = 0.51;

// The spans of `target` pixels over `source` pixels each repeated `factor`
// times, given over the source pixels themselves.
std::vector<Span> spans(int source, int factor, int target) {
  const int repeated = source * factor;
  std::vector<Span> result(static_cast<std::size_t>(target));
  const double step = static_cast<double>(repeated) / target;
  for (int t = 0; t < target; ++t) {
    const double from = t * step, to = (t + 1) * step;
    Span& span = result[static_cast<std::size_t>(t)];
    span.first = static_cast<int>(from) / factor;
    for (int r = static_cast<int>(from); r < repeated && r < to; ++r) {
      const double w = (std::min<double>(r + 1, to) - std::max<double>(r, from)) / step;
      const auto at = static_cast<std::size_t>(r / factor - span.first);
      if (span.weights.size() <= at) span.weights.resize(at + 1, 0.0);
      span.weights[at] += w;
    }
    const auto most = std::max_element(span.weights.begin(), span.weights.end());
    if (*most > BLEND_BELOW) {
      span.first += static_cast<int>(most - span.weights.begin());
      span.weights.assign(1, 1.0);
    }
  }
  return result;
}

// One target pixel from the source pixels its spans cover.
void blend(const RgbImage& image, const Span& row, const Span& column, std::uint8_t* q) {
  double sum[3] = {0, 0, 0};
  for (std::size_t j = 0; j < row.weights.size(); ++j) {
    const std::size_t source_row = static_cast<std::size_t>(row.first) + j;
    for (std::size_t i = 0; i < column.weights.size(); ++i) {
      const double w = row.weights[j] * column.weights[i];
      const std::uint8_t* p = &image.rgb[(source_row * image.width + column.first + i) * 3];
      for (int c = 0; c < 3; ++c) sum[c] += w * p[c];
    }
  }
  for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(std::clamp(sum[c] + 0.5, 0.0, 255.0));
}

// `image` resampled into `out` (already of the target size): a row that
// takes one source row as the row above it did is a copy of it, and a pixel
// of one source pixel its copy, so that only blends are computed.
void resample(const RgbImage& image, const std::vector<Span>& across, const std::vector<Span>& down, RgbImage& out) {
  const std::size_t line = static_cast<std::size_t>(out.width) * 3;
  for (std::size_t y = 0; y < down.size(); ++y) {
    const Span& row = down[y];
    std::uint8_t* q = out.rgb.data() + y * line;
    const bool single = row.weights.size() == 1;
    if (single && y > 0 && down[y - 1].weights.size() == 1 && down[y - 1].first == row.first) {
      std::copy_n(q - line, line, q);
      continue;
    }
    const std::uint8_t* source = &image.rgb[static_cast<std::size_t>(row.first) * image.width * 3];
    for (const Span& column : across) {
      if (single && column.weights.size() == 1) {
        std::copy_n(source + static_cast<std::size_t>(column.first) * 3, 3, q);
      } else {
        blend(image, row, column, q);
      }
      q += 3;
    }
  }
}

// The shape of a pixel of `image` shown at width x height.
double shown_aspect(const RgbImage& image, int width, int height) {
  return image.pixel_aspect * image.width / width * height / image.height;
}

RgbImage sized_like(const RgbImage& image, int width, int height) {
  return {width, height, shown_aspect(image, width, height),
          std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 3)};
}

std::uint32_t colour_at(const std::vector<std::uint8_t>& rgb, std::size_t pixel) {
  return rgb[pixel * 3] << 16 | rgb[pixel * 3 + 1] << 8 | rgb[pixel * 3 + 2];
}

}  // namespace

RgbImage area_average(const RgbImage& image, int width, int height) {
  RgbImage out = sized_like(image, width, height);
  resample(image, spans(image.width, 1, width), spans(image.height, 1, height), out);
  return out;
}

const RgbImage& SharpScaler::scale(const RgbImage& image, int width, int height) {
  if (image.width != source_w_ || image.height != source_h_ || width != shown_.width || height != shown_.height) {
    source_w_ = image.width;
    source_h_ = image.height;
    across_ = spans(image.width, sharp_factor(image.width, width), width);
    down_ = spans(image.height, sharp_factor(image.height, height), height);
    shown_ = sized_like(image, width, height);
  }
  shown_.pixel_aspect = shown_aspect(image, width, height);
  resample(image, across_, down_, shown_);
  return shown_;
}

RgbImage sharp_picture(const RgbImage& image, int width, int height) {
  SharpScaler scaler;
  return scaler.scale(image, width, height);
}

double blended_share(const RgbImage& source, const RgbImage& shown) {
  std::unordered_set<std::uint32_t> palette;
  for (std::size_t p = 0; p < source.rgb.size() / 3; ++p) palette.insert(colour_at(source.rgb, p));
  std::size_t blends = 0;
  const std::size_t pixels = shown.rgb.size() / 3;
  for (std::size_t p = 0; p < pixels; ++p) blends += !palette.contains(colour_at(shown.rgb, p));
  return pixels ? static_cast<double>(blends) / static_cast<double>(pixels) : 0.0;
}

}  // namespace vorn2
