/*
 * Plays the game's sounds through one Web Audio context kept in Module.audio. Constructing the
 * device opens that context and begins decoding the sounds already in the resource folder into a
 * map by path; packages that come later add theirs. One-shots and loops take their clip from this
 * map, and loops are also kept by source number so that a later stop or mute finds them. Without
 * Web Audio, Module.audio stays unset and the later calls return early.
 */
#include "engine/platform/web/audio.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "engine/platform/files.h"

namespace {

EM_JS(void, pelorinta_audio_open, (const char* folder), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) {
    console.warn("Pelorinta: this browser has no Web Audio; the game plays without sound");
    return;
  }
  const resources = UTF8ToString(folder);
  const audio = Module.audio = {context: new Context(), clips: new Map(), loops: new Map()};
  const unlock = () => {
    if (audio.context.state !== "running") audio.context.resume();
  };
  for (const name of ["pointerdown", "touchend", "keydown"]) window.addEventListener(name, unlock, {capture: true});
  // A decoded clip, or a promise of one; decoding starts on first use, or once the package that
  // brings the clip has come. The packages hold each sound lossy (MP3) under the name the game
  // asks for.
  audio.clip = (path) => {
    let clip = audio.clips.get(path);
    if (clip) return clip;
    if (!FS.analyzePath(path).exists) {
      // The loader is asked by a name relative to the resource folder: with the folder "/res",
      // "/res/a/b.wav" becomes "a/b.wav".
      const name = path.startsWith(resources + "/") ? path.slice(resources.length + 1) : path;
      const coming = Module.resources && Module.resources.whenArrived(name);
      if (!coming) console.warn("Pelorinta: no sound file " + path);
      // The map entry must go before the clip is asked for again, or the lookup would hand back
      // this very promise and it would wait on itself. A clip that is not coming is kept as a
      // promise of null, so the warning is given once.
      clip = coming ? coming.then(() => (audio.clips.delete(path), audio.clip(path))) : Promise.resolve(null);
      audio.clips.set(path, clip);
      return clip;
    }
    clip = audio.context.decodeAudioData(FS.readFile(path).slice().buffer).then(
      (buffer) => (audio.clips.set(path, buffer), buffer),
      () => (console.warn("Pelorinta: cannot decode " + path), null));
    audio.clips.set(path, clip);
    return clip;
  };
  // Every sound is decoded once it is here, so that none is missed the first time it is asked for.
  const isSound = (path) => path.endsWith(".wav");
  const walk = (dir) => {
    for (const name of FS.readdir(dir)) {
      // Following these two entries would walk the same folders without end.
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name;
      if (FS.isDir(FS.stat(path).mode)) walk(path);
      else if (isSound(path)) audio.clip(path);
    }
  };
  try {
    // A failure here costs only the decoding ahead: clips are still decoded when first asked for.
    walk(resources);
  } catch (e) {
    console.warn("Pelorinta: sounds not decoded ahead: " + e);
  }
  if (Module.resources) Module.resources.onArrival((paths) => paths.filter(isSound).forEach((p) => audio.clip(p)));
  audio.play = (buffer, volume, loop) => {
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    gain.connect(audio.context.destination);
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.connect(gain);
    source.start();
    return {source, gain, volume};
  };
});

EM_JS(void, pelorinta_audio_one_shot, (const char* file, double volume), {
  const audio = Module.audio;
  if (!audio) return;
  const clip = audio.clip(UTF8ToString(file));
  // Only while sound runs and the clip is ready: a late one-shot would play out of time.
  if (clip instanceof AudioBuffer && audio.context.state === "running") audio.play(clip, volume, false);
});

// The `wanted` object marks this one request. If the source is stopped or started anew while the
// clip decodes, the map no longer holds the same object and the late clip is not played. A mute
// that comes in the meantime is kept in it: at volume 0.6 the loop then starts with gain 0, while
// 0.6 is stored for the unmuting.
EM_JS(void, pelorinta_audio_loop, (int source, const char* file, double volume), {
  const audio = Module.audio;
  if (!audio) return;
  const wanted = {muted: false, playing: null};
  audio.loops.set(source, wanted);
  Promise.resolve(audio.clip(UTF8ToString(file))).then((buffer) => {
    if (!buffer || audio.loops.get(source) !== wanted) return;
    wanted.playing = audio.play(buffer, wanted.muted ? 0 : volume, true);
    wanted.playing.volume = volume;
  });
});

// Removing the entry also calls off a loop whose clip is still being decoded.
EM_JS(void, pelorinta_audio_stop, (int source), {
  const audio = Module.audio;
  const loop = audio && audio.loops.get(source);
  if (!loop) return;
  audio.loops.delete(source);
  if (loop.playing) loop.playing.source.stop();
});

// Muting only sets the gain to 0; the source runs on, so an unmuted loop is heard from where it
// would have been by then.
EM_JS(void, pelorinta_audio_mute, (int source, int muted), {
  const audio = Module.audio;
  const loop = audio && audio.loops.get(source);
  if (!loop) return;
  loop.muted = !!muted;
  if (loop.playing) loop.playing.gain.gain.value = muted ? 0 : loop.playing.volume;
});

// Keeps the gain between silence and the clip's own loudness: 1.4 becomes 1 and -0.2 becomes 0.
double level(float volume) { return std::clamp(static_cast<double>(volume), 0.0, 1.0); }

}  // namespace

namespace engine::web {
namespace {

class WebAudioDevice final : public AudioDevice {
 public:
  WebAudioDevice() { pelorinta_audio_open(files::resourceDir().c_str()); }
  ~WebAudioDevice() override {
    for (uint32_t source : loops_) pelorinta_audio_stop(static_cast<int>(source));
  }

  void playOneShot(uint32_t, const std::string& clip, float volume) override {
    if (auto path = files::resourcePath(clip)) pelorinta_audio_one_shot(path->c_str(), level(volume));
  }
  void startLoop(uint32_t source, const std::string& clip, float volume) override {
    // Stopping first keeps a source in loops_ at most once, and ends its old loop even when the
    // new clip has no path.
    stopLoop(source);
    auto path = files::resourcePath(clip);
    if (!path) return;
    loops_.push_back(source);
    pelorinta_audio_loop(static_cast<int>(source), path->c_str(), level(volume));
  }
  void stopLoop(uint32_t source) override {
    pelorinta_audio_stop(static_cast<int>(source));
    std::erase(loops_, source);
  }
  void setLoopMuted(uint32_t source, bool muted) override { pelorinta_audio_mute(static_cast<int>(source), muted); }

 private:
  // Sources started and not yet stopped, including those still waiting for their clip; the
  // destructor stops them.
  std::vector<uint32_t> loops_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeWebAudioDevice() { return std::make_unique<WebAudioDevice>(); }

}  // namespace engine::web
