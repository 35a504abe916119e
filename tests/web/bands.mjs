// Reads a screenshot (PNG, 8 bits a channel, not interlaced) and finds the stretches along its
// edges that are one flat colour: where a bar or the clear colour would show.
import zlib from 'node:zlib';

export function decodePng(png) {
  const buffer = Buffer.from(png);
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at), kind = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced pictures');
      type = body[9];
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = {2: 3, 6: 4}[type];
  if (!channels) throw new Error('only RGB and RGBA pictures');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels, rgb = new Uint8Array(width * height * 3);
  let prev = new Uint8Array(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = new Uint8Array(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = (line[x] + p) & 255;
    }
    for (let x = 0; x < width; ++x) rgb.set(line.subarray(x * channels, x * channels + 3), (y * width + x) * 3);
    prev = line;
  }
  return {width, height, rgb};
}

// Each eighth of the band along each edge, a twentieth of the picture deep, whose colours all lie
// within 4 of each other in every channel: "top 3/8" and so on.
export function flatBands(png) {
  const {width: w, height: h, rgb} = decodePng(png);
  const flat = [];
  for (const edge of ['top', 'bottom', 'left', 'right']) {
    const across = edge === 'top' || edge === 'bottom';
    const along = across ? w : h, depth = Math.max(4, Math.floor((across ? h : w) / 20));
    for (let part = 0; part < 8; ++part) {
      const lo = [255, 255, 255], hi = [0, 0, 0];
      for (let a = Math.floor(part * along / 8); a < Math.floor((part + 1) * along / 8); a += 2) {
        for (let d = 0; d < depth; d += 2) {
          const x = across ? a : edge === 'left' ? d : w - 1 - d;
          const y = across ? (edge === 'top' ? d : h - 1 - d) : a;
          for (let c = 0; c < 3; ++c) {
            const v = rgb[(y * w + x) * 3 + c];
            lo[c] = Math.min(lo[c], v);
            hi[c] = Math.max(hi[c], v);
          }
        }
      }
      if (Math.max(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]) <= 4) flat.push(edge + ' ' + (part + 1) + '/8');
    }
  }
  return flat;
}
