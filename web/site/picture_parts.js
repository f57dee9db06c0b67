// SPDX-License-Identifier: GPL-3.0-or-later
// The core's pictures (the diagram panel's, the state in space's, the
// booklet's) as the pages show them: scaled to their box's width, in the
// design's proportions.
// On a narrow screen the whole design would shrink its texts to a few
// pixels: there the picture's own named views (its <view> elements: the
// circle, the legend, each element, the foot) stand one below the other,
// each as wide as the panel, so the report's numbers can be read without
// zooming. Each is the whole picture cropped by its viewBox; the first is the
// picture for assistive technology, the others repeat it and are hidden from it.
// A panel listens to `narrowScreen` to show its picture again in the other form.
export const narrowScreen = window.matchMedia("(max-width: 480px)");

// The core's SVG text as an inline picture of this document: parsed by the
// page's own HTML parser (about half the cost of an XML parse and an
// import), of elements only (the line breaks between them draw nothing, and
// a patch that adds or drops an element would leave them doubled or
// missing), scaled to its box's width in the design's proportions, and an
// image to assistive technology.
export function inlinePicture(svg) {
  const holder = document.createElement("div");
  holder.innerHTML = svg;
  const picture = holder.querySelector("svg");
  for (const node of [...picture.childNodes]) if (node.nodeType === Node.TEXT_NODE) node.remove();
  picture.removeAttribute("width");
  picture.removeAttribute("height");
  picture.setAttribute("role", "img");
  return picture;
}

export function partsToShow(picture) {
  const views = [...picture.querySelectorAll("view")];
  if (!narrowScreen.matches || views.length === 0) return [picture];
  for (const named of views) named.remove();
  return views.map((named, i) => {
    const part = i === 0 ? picture : picture.cloneNode(true);
    part.setAttribute("viewBox", named.getAttribute("viewBox"));
    part.dataset.view = named.id;
    if (i > 0) {
      part.removeAttribute("role");
      part.setAttribute("aria-hidden", "true");
    }
    return part;
  });
}

