// SPDX-License-Identifier: GPL-3.0-or-later
// The core's pictures (the diagram panel's, the state in space's) as the
// page shows them: scaled to the panel's width, in the design's proportions.
// On a narrow screen the whole design would shrink its texts to a few
// pixels: there the picture's own named views (its <view> elements: the
// circle, the legend, each element, the foot) stand one below the other,
// each as wide as the panel, so the report's numbers can be read without
// zooming. Each is the whole picture cropped by its viewBox; the first is the
// picture for assistive technology, the others repeat it and are hidden from it.
// A panel listens to `narrowScreen` to show its picture again in the other form.
export const narrowScreen = window.matchMedia("(max-width: 480px)");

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

