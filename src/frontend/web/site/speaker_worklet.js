// Plays the speaker's samples as the page's wasm host synthesized them: a
// queue of 48 kHz chunks, started once a little is buffered so that the
// jitter of the page's timers is not heard, silent while it runs dry.
const START_SAMPLES = 48000 * 0.06;
const MOST_SAMPLES = 48000 * 0.25;

class SpeakerPlayer extends AudioWorkletProcessor {
  constructor() {
    super();
    this.chunks = [];
    this.offset = 0;   // samples of chunks[0] already played
    this.queued = 0;
    this.playing = false;
    this.port.onmessage = ({data}) => {
      if (data === 'flush') {
        this.chunks = [];
        this.offset = 0;
        this.queued = 0;
        this.playing = false;
        return;
      }
      this.chunks.push(data);
      this.queued += data.length;
      // A stalled page or a drifting clock must not let the sound lag behind.
      while (this.queued - this.chunks[0].length + this.offset > MOST_SAMPLES) {
        this.queued -= this.chunks[0].length - this.offset;
        this.chunks.shift();
        this.offset = 0;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    if (!this.playing && this.queued >= START_SAMPLES) this.playing = true;
    let i = 0;
    while (this.playing && i < out.length && this.chunks.length) {
      const chunk = this.chunks[0];
      const n = Math.min(out.length - i, chunk.length - this.offset);
      out.set(chunk.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.queued -= n;
      if (this.offset === chunk.length) {
        this.chunks.shift();
        this.offset = 0;
      }
    }
    if (i < out.length) {
      out.fill(0, i);
      this.playing = false;
    }
    return true;
  }
}

registerProcessor('speaker', SpeakerPlayer);
