// Plays the speaker: the window's synthesis (speaker.wasm, given by the page
// as the node is made) runs here, off the page's thread, fed the speaker's
// tone events and how far the sound is known; its 48 kHz samples queue,
// started once a little is buffered so that the jitter of the page's timers
// is not heard, silent while the queue runs dry.
const START_SAMPLES = 48000 * 0.06;
const MOST_SAMPLES = 48000 * 0.25;

class SpeakerPlayer extends AudioWorkletProcessor {
  constructor({processorOptions}) {
    super();
    const module = new WebAssembly.Module(processorOptions.synthesis);
    // The synthesis imports only its way out, which it never takes.
    const imports = {};
    for (const {module: from, name, kind} of WebAssembly.Module.imports(module)) {
      if (kind !== 'function') continue;
      imports[from] = imports[from] || {};
      imports[from][name] = () => {
        throw new Error(`speaker.wasm: ${name}`);
      };
    }
    this.synth = new WebAssembly.Instance(module, imports).exports;
    this.synth._initialize();
    this.heard = {samples: 0, peak: 0};
    this.flush();
    this.port.onmessage = ({data}) => {
      if (data === 'flush') {
        this.flush();
      } else if (data === 'heard') {
        this.port.postMessage(this.heard);
      } else if ('start' in data) {
        this.synth.speaker_start(data.start);
      } else {
        this.queue(this.render(data.tones, data.until));
      }
    };
  }

  flush() {
    this.chunks = [];
    this.offset = 0;   // samples of chunks[0] already played
    this.queued = 0;
    this.playing = false;
  }

  render(tones, until) {
    for (let i = 0; i < tones.length; i += 3) this.synth.speaker_tone(tones[i], tones[i + 1], tones[i + 2]);
    const count = this.synth.speaker_render(until);
    const samples = new Float32Array(this.synth.memory.buffer, this.synth.speaker_levels(), count).slice();
    for (const v of samples) this.heard.peak = Math.max(this.heard.peak, Math.abs(v));
    this.heard.samples += count;
    return samples;
  }

  queue(samples) {
    if (!samples.length) return;
    this.chunks.push(samples);
    this.queued += samples.length;
    // A stalled page or a drifting clock must not let the sound lag behind.
    while (this.queued - this.chunks[0].length + this.offset > MOST_SAMPLES) {
      this.queued -= this.chunks[0].length - this.offset;
      this.chunks.shift();
      this.offset = 0;
    }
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
