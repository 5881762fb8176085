// Where the packer's data files come from in the page: fetched from beside packer.js, same
// origin, once each (see data.js). The page's build puts this module in data-source.js's place.
export function readData(file) {
  return fetch(file).then((r) => (r.ok ? r.text() : Promise.reject(new Error(`${file}: ${r.status}`))));
}
