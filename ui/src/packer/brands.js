// Brand and product names (simple-icons' brands, faker's car makes and models), as one set of
// lower-case names, read on the first phrase that needs it (see data.js). A word this list
// knows is a thing unless what is said around it makes it someone (see tagger.js).
import { BRANDS_FILE } from './data-files.js';
import { dataList, loadData } from './data.js';

// The names, or null while they are still on their way.
export const brandNames = () => dataList(BRANDS_FILE);
export const loadBrands = () => loadData(BRANDS_FILE);
