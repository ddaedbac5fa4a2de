#pragma once
#include <vector>

#include "frontend/common/layout.h"
#include "platform/adapter.h"

namespace vorn2 {

// The rule by which an adapter's picture is shown sharp at any size: each
// pixel repeated by the smallest whole factors that reach at least the
// target size (sharp_factor), then the result reduced to the target size by
// area averaging, where a target pixel that one pixel covers more than half
// of takes that pixel's colour: only a pixel that a boundary splits about
// evenly is a blend of two colours.

// `image` at width x height, each target pixel the average of the source
// area it covers, or the colour of a source pixel that covers more than half
// of it. A reduction of more than two to one (a small picture) averages.
RgbImage area_average(const RgbImage& image, int width, int height);

// Shows pictures by the sharp rule; it keeps the weights of the last sizes
// and the picture it shows, for a host that shows picture after picture at
// one size.
class SharpScaler {
 public:
  const RgbImage& scale(const RgbImage& image, int width, int height);

  // How much of which source pixels one target pixel takes, along one axis.
  struct Span {
    int first = 0;
    std::vector<double> weights;
  };

 private:
  int source_w_ = 0, source_h_ = 0;
  std::vector<Span> across_, down_;
  RgbImage shown_;
};

// `image` as the window and the page show it in an area of width x height.
RgbImage sharp_picture(const RgbImage& image, int width, int height);

// The share (0 to 1) of the pixels of `shown` whose colour is none of the
// colours of `source`, the picture it was scaled from: the blends.
double blended_share(const RgbImage& source, const RgbImage& shown);

}  // namespace vorn2
