// Compares two PNG pictures pixel by pixel within a tolerance, and writes
// the difference as a picture for a reader to look at.
"use strict";
const fs = require("fs");
const { PNG } = require("pngjs");

// The largest channel difference between pixel i of a and pixel j of b.
function channelDistance(a, i, b, j) {
  let worst = 0;
  for (let c = 0; c < 3; c++) {
    worst = Math.max(worst, Math.abs(a[i + c] - b[j + c]));
  }
  return worst;
}

// Whether pixel (x, y) of a has a pixel within tolerance among (x, y) and its
// eight neighbours in b: edges that two rasterisers place half a pixel apart
// (a thin line, a filtered sprite's rim) are not differences.
function nearMatch(a, b, w, h, x, y, tolerance) {
  const i = (y * w + x) * 4;
  for (let dy = -1; dy <= 1; dy++) {
    for (let dx = -1; dx <= 1; dx++) {
      const nx = x + dx;
      const ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx < w && ny < h && channelDistance(a, i, b, (ny * w + nx) * 4) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

// A pixel differs when no pixel of the other picture at or beside it is
// within channelTolerance on every channel, seen from either picture; the
// pictures match when at most maxDifferentFraction of pixels differ.
function comparePngs(a, b, { channelTolerance = 32, maxDifferentFraction = 0.01, diffFile = null } = {}) {
  const pa = PNG.sync.read(a);
  const pb = PNG.sync.read(b);
  if (pa.width !== pb.width || pa.height !== pb.height) {
    return { match: false, reason: `sizes differ: ${pa.width}x${pa.height} and ${pb.width}x${pb.height}` };
  }
  const diff = new PNG({ width: pa.width, height: pa.height });
  let different = 0;
  let sum = 0;
  const w = pa.width;
  const h = pa.height;
  for (let i = 0; i < pa.data.length; i += 4) {
    const worst = channelDistance(pa.data, i, pb.data, i);
    sum += worst;
    const x = (i / 4) % w;
    const y = Math.floor(i / 4 / w);
    const bad =
      worst > channelTolerance &&
      (!nearMatch(pa.data, pb.data, w, h, x, y, channelTolerance) || !nearMatch(pb.data, pa.data, w, h, x, y, channelTolerance));
    different += bad ? 1 : 0;
    const grey = (pa.data[i] + pa.data[i + 1] + pa.data[i + 2]) / 12;
    diff.data[i] = bad ? 255 : grey;
    diff.data[i + 1] = bad ? 0 : grey;
    diff.data[i + 2] = bad ? 0 : grey;
    diff.data[i + 3] = 255;
  }
  const pixels = pa.width * pa.height;
  if (diffFile) {
    fs.writeFileSync(diffFile, PNG.sync.write(diff));
  }
  const fraction = different / pixels;
  return {
    match: fraction <= maxDifferentFraction,
    fraction,
    meanDifference: sum / pixels,
    reason: `${(fraction * 100).toFixed(2)}% of pixels differ (at most ${(maxDifferentFraction * 100).toFixed(2)}%), mean ${(sum / pixels).toFixed(2)}`,
  };
}

module.exports = { comparePngs };
