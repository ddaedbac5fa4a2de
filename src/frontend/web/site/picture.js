// The adapter's picture on the page, sharp at any size: scaled in the wasm
// host to the picture's area in device pixels by the window's rule (its own
// pixels repeated by whole factors, then area averaged down, so that only a
// pixel a boundary splits about evenly is a blend), in the window's layout
// (fit_layout).
export function makePicture(screen, canvas, Module, onDrawn) {
  const picture = {size: null, aspect: 1, requested: false, frames: 0, area: null};
  let buffer = 0;

  function output() {
    const ratio = window.devicePixelRatio || 1;
    return {ratio, w: Math.max(1, Math.round(screen.clientWidth * ratio)),
            h: Math.max(1, Math.round(screen.clientHeight * ratio))};
  }

  function layout() {
    const {ratio, w: outW, h: outH} = output();
    if (!buffer) buffer = Module._malloc(6 * 4);
    Module._vorn2_fit_layout(picture.size.width, picture.size.height, picture.aspect, outW, outH, buffer);
    const [textureW, textureH, x, y, w, h] = Module.HEAP32.subarray(buffer >> 2, (buffer >> 2) + 6);
    picture.textureSize = [textureW, textureH];
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    Object.assign(canvas.style, {left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${w / ratio}px`,
                                 height: `${h / ratio}px`, visibility: 'visible'});
    picture.area = {x, y, w, h, ratio};
  }

  // The picture at width x height device pixels into `target`, a canvas of that size.
  function paint(target, width, height) {
    const rgba = Module._vorn2_sharp_picture(width, height);
    if (!rgba) return false;
    // Straight from the wasm's memory: putImageData copies it.
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, width * height * 4);
    target.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    return true;
  }

  function draw() {
    picture.requested = false;
    if (!picture.size) return;
    layout();
    if (!paint(canvas, canvas.width, canvas.height)) return;
    picture.frames++;
    onDrawn();
  }

  // The picture at the whole factors of its size that the layout scales
  // from, as a canvas: each of its pixels repeated exactly.
  picture.texture = () => {
    const texture = document.createElement('canvas');
    [texture.width, texture.height] = picture.textureSize;
    paint(texture, texture.width, texture.height);
    return texture;
  };

  // Draws at the next animation frame, and only when there is something new to draw.
  picture.redraw = () => {
    if (picture.requested) return;
    picture.requested = true;
    requestAnimationFrame(draw);
  };

  // A new picture of the wasm host, of width x height pixels.
  picture.show = (width, height, aspect) => {
    picture.size = {width, height};
    picture.aspect = aspect;
    picture.redraw();
  };

  new ResizeObserver(picture.redraw).observe(screen);
  matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', picture.redraw);
  return picture;
}
