// The adapter's picture on the page, sharp at any size: its own pixels
// scaled by the smallest whole factors that reach the picture's area
// (nearest neighbour, the "texture"), then drawn down to the area in device
// pixels with the browser's smoothing, so that only the one row or column at
// a boundary of two source pixels is a blend. The layout is the window's
// (fit_layout), asked of the wasm host.
export function makePicture(screen, canvas, Module, onDrawn) {
  const native = document.createElement('canvas');
  const texture = document.createElement('canvas');
  const picture = {image: null, aspect: 1, requested: false, frames: 0, area: null, texture};
  let buffer = 0;

  function output() {
    const ratio = window.devicePixelRatio || 1;
    return {ratio, w: Math.max(1, Math.round(screen.clientWidth * ratio)),
            h: Math.max(1, Math.round(screen.clientHeight * ratio))};
  }

  function layout() {
    const {ratio, w: outW, h: outH} = output();
    if (!buffer) buffer = Module._malloc(6 * 4);
    Module._vorn2_fit_layout(picture.image.width, picture.image.height, picture.aspect, outW, outH, buffer);
    const [textureW, textureH, x, y, w, h] = Module.HEAP32.subarray(buffer >> 2, (buffer >> 2) + 6);
    if (texture.width !== textureW || texture.height !== textureH) {
      texture.width = textureW;
      texture.height = textureH;
    }
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    Object.assign(canvas.style, {left: `${x / ratio}px`, top: `${y / ratio}px`, width: `${w / ratio}px`,
                                 height: `${h / ratio}px`});
    picture.area = {x, y, w, h, ratio};
  }

  function draw() {
    picture.requested = false;
    if (!picture.image) return;
    layout();
    const scaled = texture.getContext('2d');
    scaled.imageSmoothingEnabled = false;
    scaled.drawImage(native, 0, 0, texture.width, texture.height);
    const shown = canvas.getContext('2d');
    shown.imageSmoothingEnabled = true;
    shown.imageSmoothingQuality = 'low';
    shown.drawImage(texture, 0, 0, canvas.width, canvas.height);
    picture.frames++;
    onDrawn();
  }

  // Draws at the next animation frame, and only when there is something new to draw.
  picture.redraw = () => {
    if (picture.requested) return;
    picture.requested = true;
    requestAnimationFrame(draw);
  };

  // A new picture from the wasm host: width * height RGBA bytes at `rgba`.
  picture.show = (rgba, width, height, aspect) => {
    if (!picture.image || picture.image.width !== width || picture.image.height !== height) {
      picture.image = new ImageData(width, height);
      native.width = width;
      native.height = height;
    }
    picture.image.data.set(Module.HEAPU8.subarray(rgba, rgba + width * height * 4));
    native.getContext('2d').putImageData(picture.image, 0, 0);
    picture.aspect = aspect;
    picture.redraw();
  };

  new ResizeObserver(picture.redraw).observe(screen);
  matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`).addEventListener('change', picture.redraw);
  return picture;
}
