// The aiming player of the scenario tests, for the page: reads the state dump, fires the active
// shooter at a ball of its colour with a free line of sight (best in a long run, near the hole),
// swaps shooters when the other has the better shot. Returns script lines, or null once the level
// is decided.
const openWindow = (game, name) => (game.windows || []).some((w) => w.name === name);

function balls(level) {
  const out = [];
  for (const chain of level.chains) {
    const length = Math.max(1, chain.waypoints || 0);
    const first = out.length;
    for (const b of chain.balls) out.push({x: b.x, y: b.y, colour: b.color, run: 1, progress: b.waypoint / length});
    for (let i = first; i < out.length;) {
      let j = i + 1;
      while (j < out.length && out[j].colour === out[i].colour && Math.hypot(out[j].x - out[j - 1].x, out[j].y - out[j - 1].y) < 40) ++j;
      for (let k = i; k < j; ++k) out[k].run = j - i;
      i = j;
    }
  }
  return out;
}

function clearLine(all, sx, sy, target) {
  const dx = target.x - sx, dy = target.y - sy, length = Math.hypot(dx, dy);
  if (length < 1) return false;
  for (const o of all) {
    if (o === target) continue;
    const t = ((o.x - sx) * dx + (o.y - sy) * dy) / length;
    if (t <= 0 || t >= length - 30) continue;
    if (Math.abs((o.x - sx) * dy - (o.y - sy) * dx) / length < 38) return false;
  }
  return true;
}

function pick(level, sx, sy, colour, sameColourOnly) {
  const all = balls(level);
  let best = {score: -1};
  for (const b of all) {
    if (b.y < 90 || b.y > 790 || b.x < 10 || b.x > 470) continue;
    if (sameColourOnly && b.colour !== colour) continue;
    if (!clearLine(all, sx, sy, b)) continue;
    const score = (b.colour === colour ? 1000 * b.run : 0) + 100 * b.progress;
    if (score > best.score) best = {x: b.x, y: b.y, score};
  }
  return best;
}

export class AimingPlayer {
  switched = false;

  decide(game) {
    const level = game.level;
    if (!level || level.loseLevel) return null;
    if (level.youWin) return openWindow(game, 'CompleteWin') ? null : 'frames 10';
    const shooter = level.shooters.find((s) => s.active);
    const other = level.shooters.find((s) => !s.active);
    if (!shooter || shooter.ballColor === null || shooter.Out) return 'frames 2';
    let best = pick(level, shooter.x, shooter.y, shooter.ballColor, true);
    if (best.score < 0 && other && !this.switched) {
      this.switched = true;
      return `tap ${Math.round(other.x)} ${Math.round(other.y)}\nframes 2`;
    }
    if (best.score < 0) best = pick(level, shooter.x, shooter.y, shooter.ballColor, false);
    if (best.score < 0) return 'frames 4';
    this.switched = false;
    const distance = Math.hypot(best.x - shooter.x, best.y - shooter.y);
    return `tap ${Math.round(best.x)} ${Math.round(best.y)}\nframes ${2 * Math.ceil(distance / 25) + 4}`;
  }
}
