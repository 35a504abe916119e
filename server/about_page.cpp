/*
 * Builds the about page as one string from fixed pieces of HTML, choosing the play link and the
 * invitation text by whether a web build is served. The script inside the page then works in the
 * browser, where it fills in the address field and makes the button share or copy that address.
 */
#include "server/about_page.h"

namespace server {

std::string aboutPage(bool webBuildServed) {
  // A raw string ends at the first closing parenthesis followed directly by a double quote, so the
  // HTML, CSS and script in these pieces must not contain that pair. Other quotes and the line
  // breaks go out as written.
  std::string page = R"(<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>About Pelorinta</title>
<style>
  body { margin: 0; font: 17px/1.5 sans-serif; color: #fff4d6; background: #10202e; }
  main { max-width: 34em; margin: 0 auto; padding: 1.5em 1.2em 3em; }
  h1 { color: #f3d08a; margin-bottom: 0.2em; }
  h2 { color: #f3d08a; font-size: 1.1em; margin-top: 1.6em; }
  a { color: #9fd3ff; }
  .play, button { display: inline-block; margin-top: 0.8em; padding: 0.6em 1.4em; border: 0; border-radius: 1.4em;
                  background: #43a047; color: #fff; font: bold 1em sans-serif; text-decoration: none; }
  button { background: #8e44c9; cursor: pointer; }
  input { width: 100%; box-sizing: border-box; padding: 0.5em 0.7em; border: 1px solid #3d5f88; border-radius: 0.6em;
          background: #0b1722; color: #fff4d6; font: 1em monospace; }
  #shared { margin-left: 0.6em; color: #b8e986; }
</style>
</head>
<body>
<main>
<h1>Pelorinta</h1>
<p>Chains of coloured balls roll along winding paths towards holes. Aim the shooter, fire balls
into the chains and clear runs of three or more of a colour before a ball reaches a hole.
78 levels on 26 maps wait on the level-select map.</p>
)";
  // The link is relative: from /about.html it leads to /, where the web build is. Without one
  // there is nothing to play there, so the paragraph is left out.
  if (webBuildServed) page += R"(<p><a class="play" href="./">Play in your browser</a></p>
)";
  page += R"(<h2 id="social">Play with friends</h2>
)";
  page += webBuildServed ? R"(<p>The game plays in any phone's browser, right from this server, and the server keeps every
player's progress. Send a friend its address:</p>
)"
                         : R"(<p>This server keeps every player's progress. Send a friend its address:</p>
)";
  // The field starts as ./ and the script puts in the absolute address taken from location, so the
  // server need not know its own public name. Browsers with navigator.share open their share
  // sheet; others copy, through the clipboard API or else by selecting the field.
  page += R"(<p><label for="game-address">The game's address</label>
<input id="game-address" readonly value="./"></p>
<p><button id="share" type="button">Share the game</button><span id="shared" role="status"></span></p>
<h2 id="feedback">Feedback</h2>
<p>The people who run this server can name a contact page of their own for the game's feedback
link; until they do, it leads here.</p>
</main>
<script>
(() => {
  const address = new URL("./", location.href).href;
  const field = document.getElementById("game-address");
  const button = document.getElementById("share");
  const status = document.getElementById("shared");
  field.value = address;
  field.addEventListener("focus", () => field.select());
  const sheet = typeof navigator.share === "function";
  if (!sheet) button.textContent = "Copy the link";
  const copied = (done) => { status.textContent = done ? "Link copied" : "Select the address above to copy it"; };
  button.addEventListener("click", () => {
    if (sheet) {
      navigator.share({title: "Pelorinta", url: address}).catch(() => {});
    } else if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(address).then(() => copied(true), () => copied(false));
    } else {
      // Outside a secure context there is no clipboard API; the selection still copies.
      field.select();
      copied(document.execCommand("copy"));
    }
  });
})();
</script>
</body>
</html>
)";
  return page;
}

}  // namespace server
