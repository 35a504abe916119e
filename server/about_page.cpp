#include "server/about_page.h"

namespace server {

std::string aboutPage(bool webBuildServed) {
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
  .play { display: inline-block; margin-top: 0.8em; padding: 0.6em 1.4em; border-radius: 1.4em;
          background: #43a047; color: #fff; font-weight: bold; text-decoration: none; }
</style>
</head>
<body>
<main>
<h1>Pelorinta</h1>
<p>Chains of coloured balls roll along winding paths towards holes. Aim the shooter, fire balls
into the chains and clear runs of three or more of a colour before a ball reaches a hole.
78 levels on 26 maps wait on the level-select map.</p>
)";
  if (webBuildServed) page += R"(<p><a class="play" href="./">Play in your browser</a></p>
)";
  page += R"(<h2 id="feedback">Feedback</h2>
<p>The people who run this server can name a contact page of their own for the game's feedback
link; until they do, it leads here.</p>
<h2 id="social">Share</h2>
<p>Send a friend the address of this server's game page: it plays in any phone's browser.</p>
</main>
</body>
</html>
)";
  return page;
}

}  // namespace server
